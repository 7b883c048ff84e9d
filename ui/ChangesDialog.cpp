/*
 * Shows one file's diff in a DiffView above a Close button. The diff is converted to UTF-8 and
 * passed to showDiff as a pointer and a length, and the view takes the initial focus.
 */
#include "ui/ChangesDialog.h"

#include "ui/DiffView.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarvel {

ChangesDialog::ChangesDialog(const QString& diff, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("changesDialog"));
    setWindowTitle(tr("Changes"));
    auto* text = new DiffView(this);
    text->setObjectName(QStringLiteral("diff"));
    text->setAccessibleName(tr("Changes"));
    const QByteArray bytes = diff.toUtf8();
    // bytes stays alive until the constructor ends, which is past the showDiff call.
    text->showDiff({bytes.constData(), static_cast<std::size_t>(bytes.size())});
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("close"));
    // Close has the reject role, so the button box's rejected signal closes the dialog as Esc
    // does.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    resize(640, 420);
    text->setFocus();
}

} // namespace quarvel
