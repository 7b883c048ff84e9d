// "Preview" from the main dialog: the review window, its refresh as the
// controls change, and "Morph Checked" run as any run is.

#include "app/SettingsRun.h"
#include "engine/RunPlan.h"
#include "ui/MorphDialog.h"
#include "ui/ReviewDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace quarvel {

namespace {

// The review follows the controls once they have been still this long; a
// dry run that a newer one replaces is cancelled.
constexpr int kReviewPauseMs = 300;

} // namespace

void MorphDialog::review()
{
    if (m_running)
        return;
    std::optional<CheckedRun> run = checkedRun();
    if (!run)
        return;
    if (m_review == nullptr) {
        m_review = new ReviewDialog(
            m_fs, [this](std::shared_ptr<RunPlan> plan) { morphPlanned(std::move(plan)); }, this);
        followEditsInReview();
    }
    m_review->show();
    m_review->raise();
    m_review->review(std::move(*run));
}

// Every control's change starts the pause again; when it ends, the review
// shows the settings as they are then (a refused one leaves it as it was).
void MorphDialog::followEditsInReview()
{
    m_reviewRefresh = new QTimer(this);
    m_reviewRefresh->setSingleShot(true);
    m_reviewRefresh->setInterval(kReviewPauseMs);
    connect(m_reviewRefresh, &QTimer::timeout, this, &MorphDialog::refreshReview);
    const auto edited = [this] {
        if (m_review != nullptr && m_review->isVisible() && !m_writingControls)
            m_reviewRefresh->start();
    };
    // This window's own controls only: not the review's filter, which
    // narrows the rows and must not run the review again.
    const auto ours = [this](const QWidget* control) { return control->window() == this; };
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (button->isCheckable() && ours(button))
            connect(button, &QAbstractButton::toggled, this, edited);
    }
    for (QComboBox* box : findChildren<QComboBox*>()) {
        if (!ours(box))
            continue;
        connect(box, &QComboBox::editTextChanged, this, edited);
        connect(box, &QComboBox::currentIndexChanged, this, edited); // the case styles
    }
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        if (ours(field) && qobject_cast<QComboBox*>(field->parent()) == nullptr)
            connect(field, &QLineEdit::textChanged, this, edited);
    }
}

void MorphDialog::refreshReview()
{
    if (m_running || m_review == nullptr || !m_review->isVisible())
        return;
    readControls();
    auto checked = checkRun(beginSettingsRun(m_settings), m_fs);
    if (auto* run = std::get_if<CheckedRun>(&checked))
        m_review->review(std::move(*run));
}

} // namespace quarvel
