#pragma once

#include "engine/RunCheck.h"
#include "ui/ReviewModel.h"
#include "ui/ReviewRun.h"

#include <QDialog>
#include <deque>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTimer;

namespace quarvel {

class DiffView;
class FileSystem;
class RunPlan;

// "Review Changes": the operations a run would make, one row each, filling
// in as the dry run goes on its worker thread. Sortable by column, filtered
// by the text box, each row with a check box (all ticked at first; Space
// toggles the selected rows). Selecting a row shows its diff below the
// table. "Morph Checked" hands the checked operations, as a plan, to
// `apply`, which runs them as a real run does.
class ReviewDialog : public QDialog
{
    Q_OBJECT

public:
    using Apply = std::function<void(std::shared_ptr<RunPlan>)>;

    ReviewDialog(FileSystem& fs, Apply apply, QWidget* parent);
    ~ReviewDialog() override;

    // Starts a new dry run of `run`, cancelling the one under way.
    void review(CheckedRun run);
    ReviewModel& model() { return m_model; }
    bool reviewFinished() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeRows();
    void showSelectedDiff();
    void toggleSelected();
    void updateStatus();

    FileSystem& m_fs;
    Apply m_apply;
    ReviewRun m_run;
    ReviewModel m_model;
    QSortFilterProxyModel* m_proxy;
    QLineEdit* m_filter;
    QTableView* m_table;
    DiffView* m_diff;
    QLabel* m_status;
    QPushButton* m_morphChecked;
    QTimer* m_poll;
    std::deque<ReviewRow> m_waiting; // taken from the run, not yet in the table
};

} // namespace quarvel
