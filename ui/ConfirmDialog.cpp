#include "ui/ConfirmDialog.h"

#include "ui/ByteText.h"
#include "ui/ChangesDialog.h"
#include "ui/ControlPictures.h"
#include "ui/MessageText.h"

#include <QPushButton>
#include <algorithm>

namespace quarvel {

namespace {

constexpr int kDialogWidth = 292;
constexpr int kDialogHeight = 63;
constexpr DialogRect kMessageRect{29, 7, 233, 26};
// The row "Show Changes" takes below the answers, when there are changes.
constexpr DialogRect kShowChangesRect{26, 60, 70, 14};
constexpr int kShowChangesRow = 18;

// The actions a run asks about, as the engine words them, for translation
// (WithoutUndoData::kAction last).
[[maybe_unused]] constexpr const char* kActions[] = {
    QT_TRANSLATE_NOOP("quarvel::ConfirmDialog", "Morph file"),
    QT_TRANSLATE_NOOP("quarvel::ConfirmDialog", "Create file"),
    QT_TRANSLATE_NOOP("quarvel::ConfirmDialog", "Create Directory"),
    QT_TRANSLATE_NOOP(
        "quarvel::ConfirmDialog",
        "Change file without keeping it for undo (the room for undo copies is used up)"),
};

} // namespace

// The question as confirmMessage words it, with the action and " to " in
// the user's language (an action without a translation stays as it is).
QString ConfirmDialog::questionText(const ConfirmationQuestion& question)
{
    const auto shown = [](const std::string& part) {
        return decodeBytes(controlPictureBytes(part));
    };
    QString text = tr(question.action.c_str());
    if (question.subject)
        text += QStringLiteral("\r\n") + shown(*question.subject);
    if (question.target)
        text += tr(" to ") + QStringLiteral("\r\n") + shown(*question.target);
    return text;
}

ConfirmDialog::ConfirmDialog(QWidget* parent)
    : QDialog(parent), m_layout(this, kDialogWidth, kDialogHeight)
{
    setObjectName(QStringLiteral("confirmDialog"));
    setWindowTitle(tr("Confirm Operation"));
    // A caption but no system menu, so no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_message = new MessageText(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_layout.place(m_message, kMessageRect);
    QPushButton* yes = addButton("yes", QT_TR_NOOP("Yes"), {26, 42, 50, 14}, ConfirmResult::Yes);
    addButton("yesAll", QT_TR_NOOP("Yes All"), {78, 42, 50, 14}, ConfirmResult::YesAll);
    addButton("no", QT_TR_NOOP("No"), {146, 42, 50, 14}, ConfirmResult::No);
    addButton("cancelAll", QT_TR_NOOP("Cancel All"), {214, 42, 50, 14}, ConfirmResult::CancelAll);
    yes->setDefault(true);
    m_showChanges = new QPushButton(tr("Show Changes"), this);
    m_showChanges->setObjectName(QStringLiteral("showChanges"));
    m_showChanges->setAutoDefault(false);
    m_layout.place(m_showChanges, kShowChangesRect);
    m_showChanges->hide();
}

QPushButton* ConfirmDialog::addButton(const char* name, const char* text, DialogRect rect,
                                      ConfirmResult answer)
{
    auto* button = new QPushButton(tr(text), this);
    button->setObjectName(QString::fromLatin1(name));
    m_layout.place(button, rect);
    m_buttons.append(button);
    connect(button, &QPushButton::clicked, this, [this, answer] {
        m_answer = answer;
        accept();
    });
    return button;
}

ConfirmResult ConfirmDialog::ask(const ConfirmationQuestion& question, const QString& changes)
{
    m_message->setText(questionText(question));
    fitToMessage();
    offerChanges(changes);
    exec();
    return m_answer;
}

void ConfirmDialog::reject()
{
    m_answer = ConfirmResult::No;
    QDialog::reject();
}

// The button goes in a row of its own under the answers, so that the
// answers keep their places; the dialog grows by that row.
void ConfirmDialog::offerChanges(const QString& changes)
{
    if (changes.isEmpty())
        return;
    const QRect yes = m_buttons.front()->geometry();
    const DialogUnits units(font());
    const QRect row = units.rect(kShowChangesRect);
    // Wider where a language's words need it.
    const int buttonWidth = std::max(row.width(), m_showChanges->sizeHint().width());
    m_showChanges->setGeometry(row.x(), yes.bottom() + 1 + units.y(4), buttonWidth, row.height());
    setFixedSize(width(), height() + units.y(kShowChangesRow));
    m_showChanges->show();
    connect(m_showChanges, &QPushButton::clicked, this, [this, changes] {
        ChangesDialog dialog(changes, this);
        dialog.exec();
    });
}

// The table's size leaves room for three lines; a longer message makes the
// text taller, and the buttons and the dialog's bottom move down with it.
void ConfirmDialog::fitToMessage()
{
    m_layout.apply();
    const QRect text = m_message->geometry();
    const int grow = qMax(0, m_message->requiredHeight(text.width()) - text.height());
    if (grow == 0)
        return;
    m_message->resize(text.width(), text.height() + grow);
    for (QPushButton* button : m_buttons)
        button->move(button->x(), button->y() + grow);
    setFixedSize(width(), height() + grow);
}

} // namespace quarvel
