// The data exchange of the main dialog: ReadControls and WriteControls.
// Disabled controls take part like all others.

#include "app/RuleList.h"
#include "ui/ByteLineEdit.h"
#include "ui/FlagCheckBox.h"
#include "ui/HistoryComboBox.h"
#include "ui/MorphDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <cstdint>
#include <utility>

namespace quarvel {

namespace {

// Every flag that the check boxes show, with its box.
template <class Fn>
void forEachFlag(MorphSettings& s, const MorphControls& c, Fn&& fn)
{
    // Each pair binds a reference to a settings field, so `fn` can write through it: readControls
    // assigns the box's value, and writeControls can reset a field before showing it.
    const std::pair<std::int32_t&, FlagCheckBox*> flags[] = {
        {s.PatternCase, c.patternCase},
        {s.Regex, c.regex},
        {s.Replace, c.replace},
        {s.Prepend, c.prepend},
        {s.Append, c.append},
        {s.Rename, c.rename},
        {s.Interactive, c.interactive},
        {s.LowerFile, c.lowerFile},
        {s.WholeWord, c.wholeWord},
        {s.LowerExt, c.lowerExt},
        {s.IgnoreCR, c.ignoreCR},
        {s.UnicodeCase, c.unicodeCase},
        {s.Recurse, c.recurse},
        {s.CRasSpace, c.crAsSpace},
        {s.Copy, c.copy},
        {s.IncludeVcs, c.includeVcs},
        {s.IncludeBinary, c.includeBinary},
    };
    // The functions receive the pairs in table order, so in writeControls the copy box's toggled
    // handler fires partway through the write.
    for (const auto& [flag, box] : flags)
        fn(flag, *box);
}

// A stored style the choice cannot show is shown as lower case, and saved so.
void showStyle(QComboBox& choice, std::int32_t& style)
{
    // The valid indices run from 0 to count-1. With three items, a stored 3 or -1 becomes 0 in the
    // settings too, so the next save stores 0.
    if (style < 0 || style >= choice.count())
        style = 0;
    choice.setCurrentIndex(style);
}

QString moreRulesText(const std::string& moreRules)
{
    // For example, two rules give "+2". No rules give an empty text, and writeControls then also
    // leaves the Advanced button's accessible description empty.
    const auto count = static_cast<int>(splitRules(moreRules).size());
    return count == 0 ? QString()
                      : QCoreApplication::translate("quarvel::MorphDialog", "+%1").arg(count);
}

} // namespace

void MorphDialog::readControls()
{
    const MorphControls& c = m_controls;
    // The history boxes give only their edit text here; the histories are joined back into these
    // fields only by closeSequence.
    m_settings.Mask = c.mask->editBytes();
    m_settings.Exclude = c.exclude->editBytes();
    m_settings.Pattern = c.pattern->editBytes();
    m_settings.RepPattern = c.repPattern->bytes();
    m_settings.StartDir = c.startDir->bytes();
    m_settings.CopyDir = c.copyDir->bytes();
    m_settings.RenameTo = c.renameTo->bytes();
    // An index of -1 (no current item) is stored as it is until the next writeControls, where
    // showStyle turns it into 0.
    m_settings.LowerFileStyle = c.lowerFileStyle->currentIndex();
    m_settings.LowerExtStyle = c.lowerExtStyle->currentIndex();
    forEachFlag(m_settings, c, [](std::int32_t& flag, FlagCheckBox& box) { flag = box.flag(); });
}

void MorphDialog::writeControls()
{
    // The flag stays set for the whole write and is restored on exit, so the toggled handlers skip
    // readControls and do not overwrite fields not yet written with the controls' old values.
    const QScopedValueRollback writing(m_writingControls, true);
    const MorphControls& c = m_controls;
    c.mask->setEditBytes(m_settings.Mask);
    c.exclude->setEditBytes(m_settings.Exclude);
    c.pattern->setEditBytes(m_settings.Pattern);
    c.repPattern->setBytes(m_settings.RepPattern);
    c.startDir->setBytes(m_settings.StartDir);
    c.copyDir->setBytes(m_settings.CopyDir);
    c.renameTo->setBytes(m_settings.RenameTo);
    showStyle(*c.lowerFileStyle, m_settings.LowerFileStyle);
    showStyle(*c.lowerExtStyle, m_settings.LowerExtStyle);
    c.moreRules->setText(moreRulesText(m_settings.MoreRules));
    c.moreRules->setToolTip(tr("Rules applied after the pattern (Advanced)"));
    c.advanced->setAccessibleDescription(
        c.moreRules->text().isEmpty()
            ? QString()
            : tr("%1 further rules").arg(splitRules(m_settings.MoreRules).size()));
    forEachFlag(m_settings, c, [](std::int32_t& flag, FlagCheckBox& box) {
        // A value the box cannot show is taken as off, and saved so.
        if (flag < 0 || flag > 2)
            flag = 0;
        box.setFlag(flag);
    });
}

} // namespace quarvel
