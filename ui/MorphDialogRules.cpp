// The enabling rules of the main dialog. Enabling never changes a value.

#include "ui/ByteLineEdit.h"
#include "ui/DirectoryTree.h"
#include "ui/FlagCheckBox.h"
#include "ui/MorphDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace quarvel {

void MorphDialog::updateCopyControls()
{
    const bool copying = m_settings.Copy != 0;
    m_controls.copyDir->setEnabled(copying);
    m_controls.outputTree->setEnabled(copying);
}

void MorphDialog::updatePrependAppendControls()
{
    if (!m_writingControls)
        readControls();
    const bool adding = m_settings.SearchMode == 0 && m_settings.Replace == 0;
    m_controls.prepend->setEnabled(adding);
    m_controls.append->setEnabled(adding);
}

// The mode's button as the settings say, and the controls it enables.
void MorphDialog::showMode()
{
    if (m_settings.SearchMode != 0)
        m_controls.fileName->setChecked(true);
    else
        m_controls.fileData->setChecked(true);
    updateModeControls();
}

void MorphDialog::updateModeControls()
{
    m_settings.SearchMode = m_controls.fileName->isChecked() ? 1 : 0;
    const bool fileData = m_settings.SearchMode == 0;
    // An expression says word and line rules itself; case-blind Unicode
    // matching cannot keep the CR/LF rules.
    const bool literal = !m_controls.regex->isChecked();
    const bool lineRules =
        literal && (!m_controls.unicodeCase->isChecked() || m_controls.patternCase->isChecked());
    m_controls.ignoreCR->setEnabled(fileData && lineRules);
    m_controls.wholeWord->setEnabled(fileData && literal);
    m_controls.crAsSpace->setEnabled(fileData && lineRules);
    m_controls.includeBinary->setEnabled(fileData);
    // Names only: the template builds new names.
    m_controls.renameToLabel->setEnabled(!fileData);
    m_controls.renameTo->setEnabled(!fileData);
    m_controls.renameToHelp->setEnabled(!fileData);
    updateCaseStyleControls();
    updatePrependAppendControls();
}

// A style choice applies only through its ticked box.
void MorphDialog::updateCaseStyleControls()
{
    m_controls.lowerFileStyle->setEnabled(m_controls.lowerFile->isChecked());
    m_controls.lowerExtStyle->setEnabled(m_controls.lowerExt->isChecked());
}

} // namespace quarvel
