/*
 * Builds every control of the main morph dialog on a DialogLayout and returns them as a
 * MorphControls. A Builder creates each control with the dialog as parent, gives it its object
 * name and places it at its rectangle. Text controls also get a right limit they may widen to.
 * Once all controls exist, labels get their buddies and fields their accessible names, and the
 * progress controls start hidden.
 */
#include "ui/MorphControls.h"

#include "ui/ByteLineEdit.h"
#include "ui/DialogLayout.h"
#include "ui/DirectoryTree.h"
#include "ui/FlagCheckBox.h"
#include "ui/HistoryComboBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

namespace quarvel {

namespace {

// Drop-down lists: the table's height includes the opened list; the closed
// box is as high as a text field, and the list shows as many items of one
// character height as fit into the rest.
constexpr int kComboEditHeight = 12;
constexpr int kComboItemHeight = 8;

// A text marked with QT_TRANSLATE_NOOP("MorphControls", ...), in the user's language.
QString translated(const char* text)
{
    // The context here must match the one given to QT_TRANSLATE_NOOP, or the lookup finds no
    // translation.
    return QCoreApplication::translate("MorphControls", text);
}

// Creates and places controls for one dialog; it keeps no list of what it made, so each caller
// stores the pointer it gets back.
class Builder
{
public:
    // The layout is held by reference, so it must outlive the builder, which only places controls
    // into it.
    Builder(QDialog* dialog, DialogLayout& layout) : m_dialog(dialog), m_layout(layout) {}

    template <class Control, class... Args>
    Control* add(const char* name, DialogRect rect, Args&&... args)
    {
        // Every control goes through create, so each one has its name and the dialog as parent
        // before it is placed.
        Control* control = create<Control>(name, std::forward<Args>(args)...);
        m_layout.place(control, rect);
        return control;
    }

    // A control with a text that may widen up to `rightLimit`.
    template <class Control>
    Control* addText(const char* name, const char* text, DialogRect rect, int rightLimit)
    {
        // The text is translated before placeText sees it, so any widening up to rightLimit
        // follows the text in the user's language.
        Control* control = create<Control>(name, translated(text));
        m_layout.placeText(control, rect, rightLimit);
        return control;
    }

    QLabel* label(const char* name, const char* text, DialogRect rect, int rightLimit)
    {
        return addText<QLabel>(name, text, rect, rightLimit);
    }

    FlagCheckBox* check(const char* name, const char* text, DialogRect rect, int rightLimit)
    {
        return addText<FlagCheckBox>(name, text, rect, rightLimit);
    }

    QPushButton* button(const char* name, const char* text, DialogRect rect)
    {
        return add<QPushButton>(name, rect, translated(text));
    }

    HistoryComboBox* history(const char* name, DialogRect rect)
    {
        // The rect's height covers both the closed box and the open list: the mask's 66 gives a
        // box of 12 and 54 / 8 = 6 visible items; below a height of 20, qMax still keeps one.
        const int listHeight = rect.height - kComboEditHeight;
        rect.height = kComboEditHeight;
        auto* combo = add<HistoryComboBox>(name, rect);
        combo->setMaxVisibleItems(qMax(1, listHeight / kComboItemHeight));
        return combo;
    }

    ByteLineEdit* field(const char* name, DialogRect rect) { return add<ByteLineEdit>(name, rect); }

    QRadioButton* radio(const char* name, const char* text, DialogRect rect, int rightLimit)
    {
        // Tab enters the group at the chosen button; the arrow keys choose
        // the other one.
        return addText<QRadioButton>(name, text, rect, rightLimit);
    }

    DirectoryTree* folderTree(const char* name, DialogRect rect)
    {
        return add<DirectoryTree>(name, rect);
    }

private:
    template <class Control, class... Args>
    Control* create(const char* name, Args&&... args)
    {
        // The parent is passed last, after the control's own arguments, so each Control must take
        // its parent as its last constructor argument.
        auto* control = new Control(std::forward<Args>(args)..., m_dialog);
        // The names passed in are ASCII literals, so Latin-1 reads them as written.
        control->setObjectName(QString::fromLatin1(name));
        return control;
    }

    QDialog* m_dialog;
    DialogLayout& m_layout;
};

// Each field is tied to the label above it (the label relation screen
// readers announce, and the shortcut of a label's mnemonic); the folder
// tree, which would be read by nothing, and the fields without a label of
// their own also carry a name.
void nameForScreenReaders(const MorphControls& c)
{
    const std::pair<QLabel*, QWidget*> labelled[] = {{c.maskLabel, c.mask},
                                                     {c.excludeLabel, c.exclude},
                                                     {c.patternLabel, c.pattern},
                                                     {c.startLabel, c.startTree}};
    for (const auto& [label, field] : labelled) {
        label->setBuddy(field);
        // label->text() is already translated, so the accessible name follows the user's language.
        field->setAccessibleName(label->text());
    }
    c.repPattern->setAccessibleName(
        translated(QT_TRANSLATE_NOOP("MorphControls", "Replacement text")));
    c.startDir->setAccessibleName(
        translated(QT_TRANSLATE_NOOP("MorphControls", "Start directory path")));
    c.renameToLabel->setBuddy(c.renameTo);
    c.renameTo->setAccessibleName(c.renameToLabel->text());
    // The help tooltip describes the template field, so this has to run after addRenameTo has set
    // it.
    c.renameTo->setAccessibleDescription(c.renameToHelp->toolTip());
    c.lowerFileStyle->setAccessibleName(
        translated(QT_TRANSLATE_NOOP("MorphControls", "File name case style")));
    c.lowerExtStyle->setAccessibleName(
        translated(QT_TRANSLATE_NOOP("MorphControls", "Extension case style")));
    c.outputTree->setAccessibleName(
        translated(QT_TRANSLATE_NOOP("MorphControls", "Output directory")));
    c.copyDir->setAccessibleName(
        translated(QT_TRANSLATE_NOOP("MorphControls", "Output directory path")));
    c.progress->setAccessibleName(translated(QT_TRANSLATE_NOOP("MorphControls", "Progress")));
}

QComboBox* styleChoice(Builder& b, const char* name, DialogRect rect, bool title)
{
    // A plain combo box, not a history one: the list of styles is fixed.
    auto* combo = b.add<QComboBox>(name, rect);
    // The item order fixes the indexes: lower is 0, UPPER is 1, and Title is 2, present only when
    // `title` is set.
    combo->addItem(translated(QT_TRANSLATE_NOOP("MorphControls", "lower")));
    combo->addItem(translated(QT_TRANSLATE_NOOP("MorphControls", "UPPER")));
    if (title)
        combo->addItem(translated(QT_TRANSLATE_NOOP("MorphControls", "Title")));
    combo->setToolTip(translated(
        QT_TRANSLATE_NOOP("MorphControls", "The letter case the box beside it applies")));
    return combo;
}

// The row of the name template: its field, and the tokens it takes.
void addRenameTo(Builder& b, MorphControls& c, int rightLimit)
{
    // The label may widen to 64, just short of the field.
    c.renameToLabel = b.label("renameToLabel", QT_TRANSLATE_NOOP("MorphControls", "Rename to"),
                              {13, 216, 38, 8}, 64);
    // Room for a longer label in other languages: the field begins at 65.
    c.renameTo = b.field("renameTo", {65, 214, 90, 12});
    // The help label runs from 159 to the right column's limit; the full explanation goes into one
    // tooltip shared by the field and this label.
    c.renameToHelp = b.label("renameToHelp", "", {159, 216, 211, 8}, rightLimit);
    c.renameToHelp->setText(translated(QT_TRANSLATE_NOOP(
        "MorphControls", "{name} {ext} {n} {N} {parent} {size} {mtime:%Y} {exif:%Y}")));
    const QString help = translated(QT_TRANSLATE_NOOP(
        "MorphControls",
        "File name mode: each new name built from the name the pattern leaves, before its "
        "letter case. {name} the name without its extension, {ext} the extension, {n} a "
        "counter per folder, {N} one per run ({n:03,start=10,step=5}), {parent} the "
        "folder's name, {size} bytes, {mtime:%Y-%m-%d} the modification time, "
        "{exif:%Y%m%d} the date a photo was taken, {{ and }} braces. Empty: names as today."));
    c.renameTo->setToolTip(help);
    c.renameToHelp->setToolTip(help);
}

} // namespace

MorphControls createMorphControls(QDialog* dialog, DialogLayout& layout)
{
    // Where a text may widen to (see DialogLayout::placeText): the left
    // column up to the right column, the check boxes of the lower left up
    // to their neighbours, and so on.
    constexpr int kLeftColumn = 210;
    constexpr int kRightColumn = 370;
    constexpr int kOptionsLeft = 140;  // left options up to the right ones
    constexpr int kCaseBoxes = 98;     // the letter-case boxes up to their style choices
    constexpr int kOptionsRight = 256; // right options up to "Morph Files"
    constexpr int kOptionsBelow = 312; // right options below it, up to "Close"
    constexpr int kOptionsExtra = 250; // the row below the options, up to its second box

    Builder b(dialog, layout);
    // c{} starts every pointer as null; each one that nameForScreenReaders reads is set below.
    MorphControls c{};
    // Creation order is also the default Tab order, since Qt chains focus among children in the
    // order they are created.
    c.maskLabel = b.label("maskLabel", QT_TRANSLATE_NOOP("MorphControls", "File mask"),
                          {7, 7, 30, 8}, kLeftColumn);
    c.mask = b.history("mask", {7, 15, 69, 66});
    c.excludeLabel = b.label("excludeLabel", QT_TRANSLATE_NOOP("MorphControls", "Exclude"),
                             {82, 7, 30, 8}, kLeftColumn);
    // The exclude box is wider than the mask box, 121 against 69, and ends at 203, as the pattern
    // box below does.
    c.exclude = b.history("exclude", {82, 15, 121, 66});
    // Several globs are often wider than the box: its text scrolls instead
    // of being held to what the box shows.
    c.exclude->byteEdit()->setValidator(nullptr);
    c.exclude->setToolTip(translated(
        QT_TRANSLATE_NOOP("MorphControls", "Files and folders to leave alone: globs separated "
                                           "by \";\", matched against the name, or with a "
                                           "\"/\" against the path below the start directory")));
    c.patternLabel = b.label("patternLabel", QT_TRANSLATE_NOOP("MorphControls", "Pattern to find"),
                             {7, 33, 45, 8}, 146);
    c.advanced =
        b.button("advanced", QT_TRANSLATE_NOOP("MorphControls", "Advanced"), {148, 30, 42, 10});
    // Created without text, between Advanced and the left column's limit at 210.
    c.moreRules = b.label("moreRules", "", {192, 33, 18, 8}, kLeftColumn);
    // 61 high: a box of 12 and 49 / 8 = 6 visible items.
    c.pattern = b.history("pattern", {7, 41, 196, 61});
    c.patternCase = b.check("patternCase", QT_TRANSLATE_NOOP("MorphControls", "Match pattern case"),
                            {7, 57, 77, 10}, 88); // up to "Regular expression"
    c.regex = b.check("regex", QT_TRANSLATE_NOOP("MorphControls", "Regular expression"),
                      {89, 57, 75, 10}, kLeftColumn);
    c.regex->setToolTip(translated(
        QT_TRANSLATE_NOOP("MorphControls", "The pattern is a PCRE2 regular expression; the "
                                           "replacement may use $1, ${1}, ${name} and $$")));
    // A sunken line one unit high that separates the search fields from the replacement ones.
    c.rule = b.add<QFrame>("rule", {15, 73, 170, 1});
    c.rule->setFrameShape(QFrame::HLine);
    c.rule->setFrameShadow(QFrame::Sunken);
    c.replace = b.check("replace", QT_TRANSLATE_NOOP("MorphControls", "Replace pattern with"),
                        {7, 81, 81, 10}, kLeftColumn);
    // The replacement field has the pattern box's width, 7 to 203.
    c.repPattern = b.field("repPattern", {7, 92, 196, 12});
    c.prepend = b.check("prepend", QT_TRANSLATE_NOOP("MorphControls", "Prepend to file data"),
                        {7, 105, 77, 10}, 88);
    c.append = b.check("append", QT_TRANSLATE_NOOP("MorphControls", "Append to file data"),
                       {89, 105, 75, 10}, kLeftColumn);
    // The group box is only a frame: the radio buttons are children of the dialog placed inside
    // its rectangle (19 to 147), and the limit 145 keeps File Data inside it.
    c.modeGroup =
        b.add<QGroupBox>("modeGroup", {19, 125, 128, 28},
                         translated(QT_TRANSLATE_NOOP("MorphControls", "Search and Replace Mode")));
    c.fileName =
        b.radio("fileName", QT_TRANSLATE_NOOP("MorphControls", "File Name"), {33, 138, 47, 10}, 86);
    c.fileData = b.radio("fileData", QT_TRANSLATE_NOOP("MorphControls", "File Data"),
                         {87, 138, 44, 10}, 145);
    c.rename = b.check("rename", QT_TRANSLATE_NOOP("MorphControls", "Update in place"),
                       {13, 163, 66, 10}, kOptionsLeft);
    c.interactive = b.check("interactive", QT_TRANSLATE_NOOP("MorphControls", "Interactive mode"),
                            {141, 163, 69, 10}, kOptionsRight);
    c.lowerFile = b.check("lowerFile", QT_TRANSLATE_NOOP("MorphControls", "Lower file name case"),
                          {13, 173, 83, 10}, kCaseBoxes);
    // The file-name style offers Title; the extension style offers only lower and UPPER.
    c.lowerFileStyle = styleChoice(b, "lowerFileStyle", {99, 172, 39, 11}, true);
    c.wholeWord = b.check("wholeWord", QT_TRANSLATE_NOOP("MorphControls", "Whole word search"),
                          {141, 173, 77, 10}, kOptionsRight);
    c.lowerExt = b.check("lowerExt", QT_TRANSLATE_NOOP("MorphControls", "Lower extension case"),
                         {13, 183, 85, 10}, kCaseBoxes);
    c.lowerExtStyle = styleChoice(b, "lowerExtStyle", {99, 182, 39, 11}, false);
    c.ignoreCR =
        b.check("ignoreCR", QT_TRANSLATE_NOOP("MorphControls", "Ignore CR/LF when searching"),
                {141, 183, 111, 10}, 253);
    c.unicodeCase = b.check("unicodeCase", QT_TRANSLATE_NOOP("MorphControls", "Unicode case"),
                            {254, 183, 58, 10}, 312);
    c.unicodeCase->setToolTip(
        translated(QT_TRANSLATE_NOOP("MorphControls", "Lower-casing and case-blind matching follow "
                                                      "Unicode for UTF-8 names and text (\u00C4 to "
                                                      "\u00E4), not ASCII letters only")));
    c.recurse = b.check("recurse", QT_TRANSLATE_NOOP("MorphControls", "Recurse directory tree"),
                        {13, 193, 85, 10}, kOptionsLeft);
    c.crAsSpace = b.check("crAsSpace", QT_TRANSLATE_NOOP("MorphControls", "Treat CR/LF as space"),
                          {141, 193, 87, 10}, kOptionsBelow);
    c.includeVcs =
        b.check("includeVcs", QT_TRANSLATE_NOOP("MorphControls", "Include version-control folders"),
                {13, 203, 118, 10}, kOptionsExtra);
    c.includeVcs->setToolTip(translated(
        QT_TRANSLATE_NOOP("MorphControls", "Also enter .git, .hg, .svn, .bzr, _darcs and CVS "
                                           "folders and .git files, left alone otherwise")));
    c.includeBinary =
        b.check("includeBinary", QT_TRANSLATE_NOOP("MorphControls", "Include binary files"),
                {254, 203, 78, 10}, kRightColumn);
    c.includeBinary->setToolTip(translated(
        QT_TRANSLATE_NOOP("MorphControls", "File data: also rewrite files with a NUL byte "
                                           "in their first 8 KiB, left alone otherwise")));
    // The rename row sits at 214 to 226, between the option rows, which end at 213, and the
    // progress bar at 231.
    addRenameTo(b, c, kRightColumn);
    c.startLabel = b.label("startLabel", QT_TRANSLATE_NOOP("MorphControls", "Start directory"),
                           {215, 7, 44, 8}, kRightColumn);
    // The start tree and its path field fill the right column, 215 to 370; the field sits just
    // below the tree (15 + 50 = 65, field at 66).
    c.startTree = b.folderTree("startTree", {215, 15, 155, 50});
    c.startDir = b.field("startDir", {215, 66, 155, 12});
    c.copy = b.check("copy", QT_TRANSLATE_NOOP("MorphControls", "Copy updated files to"),
                     {215, 83, 82, 10}, kRightColumn);
    // The same for the output folder: the tree ends at 93 + 50 = 143 and its field starts at 144.
    c.outputTree = b.folderTree("outputTree", {215, 93, 155, 50});
    c.copyDir = b.field("copyDir", {215, 144, 155, 12});
    c.morphFiles = b.button("morphFiles", QT_TRANSLATE_NOOP("MorphControls", "Morph Files"),
                            {258, 164, 50, 14});
    c.viewLog =
        b.button("viewLog", QT_TRANSLATE_NOOP("MorphControls", "View Log"), {314, 164, 50, 14});
    // Close sits under View Log, 314 to 364, with Morph Files to the left of View Log.
    c.close = b.button("close", QT_TRANSLATE_NOOP("MorphControls", "Close"), {314, 183, 50, 14});
    // The progress bar and its text span the full width, 7 to 370, below every other control.
    c.progress = b.add<QProgressBar>("progress", {7, 231, 363, 6});
    c.progressText = b.add<QLabel>("progressText", {7, 240, 363, 8});
    c.progressText->setVisible(false);
    // Runs only once every control exists, since it reads the labels' texts and the help tooltip
    // set in addRenameTo.
    nameForScreenReaders(c);
    // The range is 0 to 100 and no number is drawn; the bar stays hidden until something shows it.
    c.progress->setRange(0, 100);
    c.progress->setTextVisible(false);
    c.progress->setVisible(false);
    // As the dialog's default button, Morph Files is pressed by Enter.
    c.morphFiles->setDefault(true);
    return c;
}

} // namespace quarvel
