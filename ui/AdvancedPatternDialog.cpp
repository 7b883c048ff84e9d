/*
 * Implements the advanced pattern dialog and the functions that copy settings into it and back
 * out. m_fields holds the working copy: initialise copies it into the controls on the first show,
 * and accept reads the controls back into it. The rules live in m_ruleTexts, whose first entry is
 * the pattern and replacement. m_editedRule picks the entry the two text fields show, and
 * storeEditedRule writes the fields back into that entry on every edit; m_showingRule blocks that
 * write while showRule fills the fields. fillRuleList rebuilds the list widget with its signals
 * blocked.
 */
#include "ui/AdvancedPatternDialog.h"

#include "app/MorphSettings.h"
#include "app/RuleList.h"
#include "ui/ByteText.h"
#include "ui/ByteTextEdit.h"
#include "ui/FlagCheckBox.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <algorithm>

namespace quarvel {

namespace {

constexpr int kDialogWidth = 288;
constexpr int kDialogHeight = 258;
// The right limit passed to placeText for text controls that may run up to the dialog's right
// side.
constexpr int kRightMargin = 281;

template <class Control>
Control* named(Control* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

AdvancedPatternDialog::AdvancedPatternDialog(QWidget* parent)
    : QDialog(parent), m_layout(this, kDialogWidth, kDialogHeight)
{
    setObjectName(QStringLiteral("advancedPatternDialog"));
    setWindowTitle(tr("Advanced Pattern Match"));
    // Caption and system menu; no minimize box, not resizable.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    createControls();
    m_layout.apply();
    // The rules follow the state, however it changed: a click, a key or a
    // screen reader's toggle action.
    for (QRadioButton* radio : {m_multiLine, m_prependAppend}) {
        // Both radios emit toggled when the choice changes; acting only on the one turning on runs
        // updateAdvancedMode once per change.
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                updateAdvancedMode();
        });
    }
    connect(m_replace, &QCheckBox::toggled, this, [this] { updateReplaceField(); });
    connect(m_rules, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 (the list cleared) and the row already shown are skipped. Otherwise the edits of
        // the rule being left are stored before the fields switch to the new row. The button
        // states are updated either way.
        if (row >= 0 && row != m_editedRule) {
            storeEditedRule();
            showRule(row);
        }
        updateRuleButtons();
    });
    // The list shows the chosen rule as it is typed.
    for (ByteTextEdit* text : {m_pattern, m_repPattern})
        connect(text, &QPlainTextEdit::textChanged, this, [this] {
            // No rules exist before the first show. The write is also skipped while showRule fills
            // the fields: setting the pattern fires this first, and the new rule's entry would
            // take the new pattern with the previous rule's replacement.
            if (!m_ruleTexts.empty() && !m_showingRule)
                storeEditedRule();
        });
    connect(m_addRule, &QPushButton::clicked, this, [this] { addRule(); });
    connect(m_removeRule, &QPushButton::clicked, this, [this] { removeRule(); });
    connect(m_ruleUp, &QPushButton::clicked, this, [this] { moveRule(-1); });
    connect(m_ruleDown, &QPushButton::clicked, this, [this] { moveRule(1); });
    connect(m_ok, &QPushButton::clicked, this, &AdvancedPatternDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &AdvancedPatternDialog::reject);
}

// The controls in tab order (the order of creation is the focus chain).
void AdvancedPatternDialog::createControls()
{
    m_multiLine = named(new QRadioButton(tr("Multi-line Search && Replace"), this), "multiLine");
    m_prependAppend = named(new QRadioButton(tr("Prepend / Append Mode"), this), "prependAppend");
    // Tab enters the group at the chosen button; the arrow keys choose the
    // other one.
    m_searchLabel = named(new QLabel(tr("Search text"), this), "searchLabel");
    m_pattern = named(new ByteTextEdit(this), "pattern");
    m_searchLabel->setBuddy(m_pattern);
    // The label's text doubles as the field's accessible name, so a screen reader names the field
    // as the label does.
    m_pattern->setAccessibleName(m_searchLabel->text());
    m_patternCase = named(new FlagCheckBox(tr("Match text case"), this), "patternCase");
    m_rule = named(new QFrame(this), "rule");
    m_rule->setFrameShape(QFrame::HLine);
    m_rule->setFrameShadow(QFrame::Sunken);
    m_replace = named(new FlagCheckBox(tr("Replace search text with"), this), "replace");
    m_repPattern = named(new ByteTextEdit(this), "repPattern");
    m_repPattern->setAccessibleName(tr("Replacement or text to add"));
    m_prepend = named(new FlagCheckBox(tr("Prepend to file (add to beginning)"), this), "prepend");
    m_append = named(new FlagCheckBox(tr("Append to file (add to end)"), this), "append");
    m_rulesLabel = named(new QLabel(tr("Rules, applied in order"), this), "rulesLabel");
    m_rules = named(new QListWidget(this), "rules");
    m_rulesLabel->setBuddy(m_rules);
    m_rules->setAccessibleName(m_rulesLabel->text());
    m_rules->setToolTip(tr("Each rule replaces in the result of the rules above it; the text "
                           "fields above edit the rule chosen here"));
    m_addRule = named(new QPushButton(tr("Add"), this), "addRule");
    m_removeRule = named(new QPushButton(tr("Remove"), this), "removeRule");
    m_ruleUp = named(new QPushButton(tr("Up"), this), "ruleUp");
    m_ruleDown = named(new QPushButton(tr("Down"), this), "ruleDown");
    m_addRule->setAccessibleName(tr("Add rule"));
    m_removeRule->setAccessibleName(tr("Remove rule"));
    m_ruleUp->setAccessibleName(tr("Move rule up"));
    m_ruleDown->setAccessibleName(tr("Move rule down"));
    m_ok = named(new QPushButton(tr("OK"), this), "ok");
    m_cancel = named(new QPushButton(tr("Cancel"), this), "cancel");
    // Enter accepts the dialog unless the focused control uses Enter itself, as the multi-line
    // text fields do.
    m_ok->setDefault(true);

    // Rects are {x, y, width, height} in layout units of the 288 by 258 box. A limit of 150 keeps
    // the first radio's text clear of the second radio at 154; 158 does the same for the
    // add-to-file ticks.
    m_layout.placeText(m_multiLine, {37, 14, 103, 10}, 150);
    m_layout.placeText(m_prependAppend, {154, 14, 95, 10}, kRightMargin);
    m_layout.placeText(m_searchLabel, {7, 29, 37, 8}, kRightMargin);
    m_layout.place(m_pattern, {7, 38, 274, 49});
    m_layout.placeText(m_patternCase, {7, 88, 67, 10}, kRightMargin);
    m_layout.place(m_rule, {22, 103, 242, 1});
    m_layout.placeText(m_replace, {7, 109, 94, 10}, kRightMargin);
    m_layout.place(m_repPattern, {7, 119, 274, 49});
    m_layout.placeText(m_prepend, {7, 169, 120, 10}, 158);
    m_layout.placeText(m_append, {7, 179, 99, 10}, 158);
    m_layout.placeText(m_rulesLabel, {7, 193, 90, 8}, kRightMargin);
    // The rule buttons are wide enough for their German and French words.
    m_layout.place(m_rules, {7, 202, 168, 36});
    m_layout.place(m_addRule, {179, 202, 50, 11});
    m_layout.place(m_removeRule, {231, 202, 50, 11});
    m_layout.place(m_ruleUp, {179, 215, 50, 11});
    m_layout.place(m_ruleDown, {231, 215, 50, 11});
    m_layout.place(m_ok, {161, 240, 50, 14});
    m_layout.place(m_cancel, {215, 240, 50, 14});
}

void AdvancedPatternDialog::showEvent(QShowEvent* event)
{
    // The controls are filled only on the first show, so a caller can set fields() after
    // construction, as exchangeAdvancedPattern does. Later shows keep what the controls hold.
    if (!m_initialised)
        initialise();
    QDialog::showEvent(event);
}

void AdvancedPatternDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        m_layout.apply();
    QDialog::changeEvent(event);
}

// Runs once, before the dialog is first shown; the initial focus is left
// to the first control of the focus chain.
void AdvancedPatternDialog::initialise()
{
    m_initialised = true;
    writeControls();
    // setChecked emits toggled only when the state actually changes; the direct call below makes
    // the controls follow the mode either way.
    if (m_fields.PrependAppendMode == 0)
        m_multiLine->setChecked(true);
    else
        m_prependAppend->setChecked(true);
    updateAdvancedMode();
}

void AdvancedPatternDialog::writeControls()
{
    // The pattern and replacement become rule 0, and the stored extra rules follow in order.
    // showRule(0) runs before the list is filled, so the list's current row becomes 0.
    m_ruleTexts = {{m_fields.Pattern, m_fields.RepPattern}};
    m_ruleTexts.insert(m_ruleTexts.end(), m_fields.MoreRules.begin(), m_fields.MoreRules.end());
    showRule(0);
    fillRuleList();
    m_prepend->setFlag(m_fields.Prepend);
    m_replace->setFlag(m_fields.Replace);
    m_append->setFlag(m_fields.Append);
    m_patternCase->setFlag(m_fields.PatternCase);
}

void AdvancedPatternDialog::readControls()
{
    // When the controls were never filled there are no rules yet. Rule 0 is made from the fields
    // so that storeEditedRule has an entry at index 0 to write into.
    if (m_ruleTexts.empty())
        m_ruleTexts = {{m_fields.Pattern, m_fields.RepPattern}};
    storeEditedRule();
    m_fields.Pattern = m_ruleTexts.front().text;
    m_fields.RepPattern = m_ruleTexts.front().replacement;
    // Every rule after the first becomes MoreRules; with one rule the range is empty.
    m_fields.MoreRules.assign(m_ruleTexts.begin() + 1, m_ruleTexts.end());
    m_fields.Prepend = m_prepend->flag();
    m_fields.Replace = m_replace->flag();
    m_fields.Append = m_append->flag();
    m_fields.PatternCase = m_patternCase->flag();
}

void AdvancedPatternDialog::accept()
{
    readControls();
    QDialog::accept();
}

// Multi-line mode searches and replaces; prepend/append mode only adds the
// second text, so the search controls go grey and "Replace" is cleared.
// The add-to-file ticks are kept in either mode.
void AdvancedPatternDialog::updateAdvancedMode()
{
    const bool multiLine = m_multiLine->isChecked();
    m_pattern->setEnabled(multiLine);
    m_patternCase->setEnabled(multiLine);
    m_prepend->setEnabled(!multiLine);
    m_append->setEnabled(!multiLine);
    m_replace->setEnabled(multiLine);
    // Switching to multi-line ticks Replace and switching to prepend/append clears it, whatever
    // the user had ticked.
    m_replace->setChecked(multiLine);
    m_rulesLabel->setEnabled(multiLine);
    m_rules->setEnabled(multiLine);
    updateRuleButtons();
    updateReplaceField();
    // The mode goes into m_fields at once, but the caller's settings change only when
    // exchangeAdvancedPattern gets an accepted dialog.
    m_fields.PrependAppendMode = multiLine ? 0 : 1;
}

// The second text is the replacement in multi-line mode and the text to add
// in prepend/append mode.
void AdvancedPatternDialog::updateReplaceField()
{
    // Enabled in prepend/append mode, where it holds the text to add, and in multi-line mode only
    // while Replace is ticked.
    m_repPattern->setEnabled(!m_multiLine->isChecked() || m_replace->isChecked());
}

// The rule the text fields show goes back into the list.
void AdvancedPatternDialog::storeEditedRule()
{
    // Callers keep m_editedRule a valid index; the textChanged handler returns early when there
    // are no rules.
    ReplaceRule& rule = m_ruleTexts[static_cast<std::size_t>(m_editedRule)];
    rule = {m_pattern->bytes(), m_repPattern->bytes()};
    // The list has no item for the row when it was never filled, as when readControls runs before
    // the first show; the rule itself is still stored.
    QListWidgetItem* item = m_rules->item(m_editedRule);
    if (item != nullptr)
        item->setText(decodeBytes(rule.text) + QStringLiteral("  \u2192  ") +
                      decodeBytes(rule.replacement));
}

void AdvancedPatternDialog::showRule(int row)
{
    // Set before the texts, so every later store goes into this row.
    m_editedRule = row;
    const ReplaceRule& rule = m_ruleTexts[static_cast<std::size_t>(row)];
    // The rollback restores m_showingRule on return, so the flag is true only while the two
    // setBytes calls run.
    const QScopedValueRollback showing(m_showingRule, true);
    m_pattern->setBytes(rule.text);
    m_repPattern->setBytes(rule.replacement);
}

void AdvancedPatternDialog::fillRuleList()
{
    // Keeps clear() and setCurrentRow from reaching the currentRowChanged handler; the button
    // update it would do is done at the end instead.
    const QSignalBlocker blocker(m_rules);
    m_rules->clear();
    for (const ReplaceRule& rule : m_ruleTexts)
        m_rules->addItem(decodeBytes(rule.text) + QStringLiteral("  \u2192  ") +
                         decodeBytes(rule.replacement));
    m_rules->setCurrentRow(m_editedRule);
    updateRuleButtons();
}

void AdvancedPatternDialog::addRule()
{
    // The rule on show is stored first, then a new empty rule is appended and shown, and its empty
    // pattern field takes the focus.
    storeEditedRule();
    m_ruleTexts.push_back({});
    m_editedRule = static_cast<int>(m_ruleTexts.size()) - 1;
    showRule(m_editedRule);
    fillRuleList();
    m_pattern->setFocus();
}

// The last rule left is emptied rather than removed: the pattern is always
// the first rule.
void AdvancedPatternDialog::removeRule()
{
    // With rules A, B, C and B shown, B is erased and C is shown at index 1. With C shown, C is
    // erased and the min moves the index to the new last rule, B at 1.
    if (m_ruleTexts.size() == 1) {
        m_ruleTexts.front() = {};
    } else {
        m_ruleTexts.erase(m_ruleTexts.begin() + m_editedRule);
        m_editedRule = std::min(m_editedRule, static_cast<int>(m_ruleTexts.size()) - 1);
    }
    showRule(m_editedRule);
    fillRuleList();
}

void AdvancedPatternDialog::moveRule(int by)
{
    // With three rules, Down on the last (index 2) gives 3, which is out of range, so nothing
    // happens; Up on index 0 is refused the same way.
    const int to = m_editedRule + by;
    if (to < 0 || to >= static_cast<int>(m_ruleTexts.size()))
        return;
    storeEditedRule();
    // The two rules swap and the edited index follows the moved rule, so the text fields already
    // show the right texts and no showRule is needed.
    std::swap(m_ruleTexts[static_cast<std::size_t>(m_editedRule)],
              m_ruleTexts[static_cast<std::size_t>(to)]);
    m_editedRule = to;
    fillRuleList();
}

void AdvancedPatternDialog::updateRuleButtons()
{
    const bool on = m_multiLine->isChecked();
    const int count = static_cast<int>(m_ruleTexts.size());
    m_addRule->setEnabled(on);
    m_removeRule->setEnabled(on);
    // Up needs a rule above the edited one and Down a rule below it; all four buttons are off in
    // prepend/append mode.
    m_ruleUp->setEnabled(on && m_editedRule > 0);
    m_ruleDown->setEnabled(on && m_editedRule + 1 < count);
}

AdvancedPatternFields advancedFieldsFrom(const MorphSettings& settings)
{
    AdvancedPatternFields fields;
    fields.Replace = settings.Replace;
    fields.PatternCase = settings.PatternCase;
    fields.Pattern = settings.Pattern;
    fields.RepPattern = settings.RepPattern;
    fields.PrependAppendMode = settings.PrependAppendMode;
    fields.Append = settings.Append;
    fields.Prepend = settings.Prepend;
    // MoreRules is held as one value in the settings and split into rules here;
    // applyAdvancedFields joins them back with joinRules.
    fields.MoreRules = splitRules(settings.MoreRules);
    return fields;
}

void applyAdvancedFields(const AdvancedPatternFields& fields, MorphSettings& settings)
{
    settings.PatternCase = fields.PatternCase;
    settings.Replace = fields.Replace;
    settings.Pattern = fields.Pattern;
    settings.RepPattern = fields.RepPattern;
    settings.PrependAppendMode = fields.PrependAppendMode;
    // In prepend/append mode Replace is forced to 0, whatever the dialog held.
    if (settings.PrependAppendMode != 0)
        settings.Replace = 0;
    settings.Append = fields.Append;
    settings.Prepend = fields.Prepend;
    settings.MoreRules = joinRules(fields.MoreRules);
    settings.SearchMode = 0; // accepting always means file-data mode
}

bool exchangeAdvancedPattern(MorphSettings& settings, QWidget* parent)
{
    // The dialog lives only for this call. Its fields are set before exec, so initialise sees them
    // on the first show, and only an Accepted result copies anything back.
    AdvancedPatternDialog dialog(parent);
    dialog.fields() = advancedFieldsFrom(settings);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    applyAdvancedFields(dialog.fields(), settings);
    return true;
}

} // namespace quarvel
