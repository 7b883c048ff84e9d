// Named setups from the main dialog's context menu: "Save Setup As...",
// "Load Setup", "Rename Setup" and "Delete Setup".

#include "app/NamedSetups.h"
#include "ui/ByteText.h"
#include "ui/MorphDialog.h"

#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>

namespace quarvel {

namespace {

// Decodes a stored name for display; names are compared as these decoded strings wherever dialog
// text meets stored names, so both sides go through the same decoding.
QString shown(const std::string& name)
{
    return decodeBytes(name);
}

// A setup's name as a menu item: an "&" in it is not an accelerator.
QString menuText(const std::string& name)
{
    // A menu shows "&&" as one "&": "R&D" becomes "R&&D" and reads "R&D" with no shortcut on D.
    return shown(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// No is the default button, so pressing Enter never replaces or deletes a setup; the object name
// lets the box be found by name.
bool askYesNo(QWidget* parent, const QString& title, const QString& question, const char* name)
{
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setObjectName(QLatin1String(name));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

void MorphDialog::saveSetupNamed(const std::string& name)
{
    // Reads the controls first, so the setup holds what the window shows rather than the last
    // stored settings; the flush then writes it to the store.
    readControls();
    saveSetup(*m_setupStore, name, m_settings);
    m_setupStore->flush();
}

// Every stored option is replaced; the histories stay as they are, and the
// controls, the mode and their enabling rules follow the setup.
bool MorphDialog::loadSetupNamed(const std::string& name)
{
    // The controls are read first, so the settings passed to loadSetup are the ones on screen;
    // when it yields nothing, the settings and controls stay as they were and false is returned.
    readControls();
    std::optional<MorphSettings> setup = loadSetup(*m_setupStore, name, m_settings);
    if (!setup)
        return false;
    m_settings = *setup;
    writeControls();
    updateCopyControls();
    showMode();
    return true;
}

// "Save Setup As...", then one submenu each to load, rename and delete a
// saved setup (greyed while there is none).
void MorphDialog::addSetupItems(QMenu& menu)
{
    // Without a store the menu gets no setup items at all.
    if (m_setupStore == nullptr)
        return;
    m_setupStore->flush(); // setups saved meanwhile by another program too
    menu.addSeparator();
    QAction* save = menu.addAction(tr("&Save Setup As..."), this, &MorphDialog::saveSetupAs);
    save->setObjectName(QStringLiteral("saveSetupAction"));
    const std::vector<std::string> names = setupNames(*m_setupStore);
    // Load has a null member pointer because loadSetupNamed returns bool and cannot be stored as a
    // void member pointer; the lambda calls it directly and drops the result.
    const std::pair<QString, void (MorphDialog::*)(const std::string&)> submenus[] = {
        {tr("&Load Setup"), nullptr},
        {tr("&Rename Setup"), &MorphDialog::renameSetupAsked},
        {tr("&Delete Setup"), &MorphDialog::deleteSetupAsked},
    };
    for (const auto& [title, act] : submenus) {
        QMenu* submenu = menu.addMenu(title);
        // With no setups each submenu is greyed, and the loop below adds no items.
        submenu->setEnabled(!names.empty());
        for (const std::string& name : names) {
            // The handler and the name are captured by value, because `names` is gone once the
            // menu is built but the actions fire later.
            const auto handler = act;
            submenu->addAction(menuText(name), this, [this, name, handler] {
                if (handler != nullptr)
                    (this->*handler)(name);
                else
                    loadSetupNamed(name);
            });
        }
    }
}

bool MorphDialog::setupNameUsable(const QString& name)
{
    // The check runs on the raw std::string; a refused name gets this warning and false.
    if (usableSetupName(name.toStdString()))
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Setup Name"),
                    tr("A setup's name cannot be empty or hold \"/\", \"\\\" or a control "
                       "character."),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("setupNameBox"));
    box.exec();
    return false;
}

void MorphDialog::saveSetupAs()
{
    // The decoded names fill the combo box and also serve for the duplicate check below.
    QStringList names;
    for (const std::string& name : setupNames(*m_setupStore))
        names << shown(name);
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("setupNameDialog"));
    ask.setWindowTitle(tr("Save Setup As"));
    ask.setLabelText(tr("Save every option under the name:"));
    ask.setComboBoxItems(names);
    ask.setComboBoxEditable(true);
    // Starts with an empty text, so no existing setup is preselected for replacing.
    ask.setTextValue(QString());
    if (ask.exec() != QDialog::Accepted)
        return;
    // Trimmed before every check: "  work " is checked, compared and saved as "work".
    const QString name = ask.textValue().trimmed();
    if (!setupNameUsable(name))
        return;
    // An exact, case-sensitive match with a stored name asks before replacing; declining saves
    // nothing.
    if (names.contains(name) &&
        !askYesNo(this, tr("Save Setup As"),
                  tr("A setup named \"%1\" exists. Replace it?").arg(name), "replaceSetupQuestion"))
        return;
    saveSetupNamed(name.toStdString());
}

void MorphDialog::renameSetupAsked(const std::string& name)
{
    bool accepted = false;
    const QString to =
        QInputDialog::getText(this, tr("Rename Setup"), tr("New name for \"%1\":").arg(shown(name)),
                              QLineEdit::Normal, shown(name), &accepted)
            .trimmed();
    // A cancelled dialog or an unchanged name returns quietly, with no rename and no flush.
    if (!accepted || to == shown(name) || !setupNameUsable(to))
        return;
    // A false result is reported as a name clash, and the store is flushed only after a successful
    // rename.
    if (!renameSetup(*m_setupStore, name, to.toStdString())) {
        QMessageBox::warning(this, tr("Rename Setup"),
                             tr("A setup named \"%1\" exists already.").arg(to));
        return;
    }
    m_setupStore->flush();
}

void MorphDialog::deleteSetupAsked(const std::string& name)
{
    if (!askYesNo(this, tr("Delete Setup"), tr("Delete the setup \"%1\"?").arg(shown(name)),
                  "deleteSetupQuestion"))
        return;
    // Flushing right after the delete writes the removal to the store at once.
    deleteSetup(*m_setupStore, name);
    m_setupStore->flush();
}

} // namespace quarvel
