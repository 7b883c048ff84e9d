#pragma once

#include "ui/ReviewRun.h"

#include <QAbstractTableModel>
#include <memory>
#include <vector>

namespace quarvel {

class RunPlan;

// The review's rows: what each operation is, its source, its target, the
// number of changes and any failure the disk would decide (marked in red,
// with its reason). The first column holds the row's check box; failed rows
// have none. Rows are appended as the dry run goes.
class ReviewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        Kind,
        Source,
        Target,
        Changes,
        Problem,
        ColumnCount,
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Every text the Kind column can show, in the window's language.
    static QStringList kindTexts();

    // Paths below `start` (or `copyFolder`) are shown relative to it.
    void setFolders(std::string start, std::string copyFolder);
    void clear();
    void append(std::vector<ReviewRow> rows);
    const ReviewRow& row(int index) const { return m_rows[static_cast<std::size_t>(index)]; }
    void setAllChecked(bool checked);
    // The checked operations, as a plan a run applies.
    std::shared_ptr<RunPlan> checkedPlan() const;
    int checkedCount() const;

private:
    bool checkable(const ReviewRow& row) const;
    QString shownPath(const std::string& path) const;

    std::vector<ReviewRow> m_rows;
    int m_checked = 0; // checkable rows that are checked, kept as rows change
    std::string m_start;
    std::string m_copyFolder;
};

} // namespace quarvel
