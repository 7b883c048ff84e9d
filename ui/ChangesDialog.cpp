#include "ui/ChangesDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSyntaxHighlighter>
#include <QVBoxLayout>

namespace quarvel {

namespace {

// Colours each line of a diff by its first character.
class DiffHighlighter : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& text) override
    {
        QTextCharFormat format;
        if (text.startsWith(QLatin1String("@@")))
            format.setForeground(QColor(0x00, 0x55, 0xaa));
        else if (text.startsWith(QLatin1String("+++")) || text.startsWith(QLatin1String("---")) ||
                 text.startsWith(QLatin1String("diff ")))
            format.setFontWeight(QFont::Bold);
        else if (text.startsWith(QLatin1Char('-')))
            format.setBackground(QColor(0xff, 0xe0, 0xe0));
        else if (text.startsWith(QLatin1Char('+')))
            format.setBackground(QColor(0xe0, 0xff, 0xe0));
        else
            return;
        setFormat(0, static_cast<int>(text.size()), format);
    }
};

} // namespace

ChangesDialog::ChangesDialog(const QString& diff, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("changesDialog"));
    setWindowTitle(tr("Changes"));
    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("diff"));
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setAccessibleName(tr("Changes"));
    text->setPlainText(diff);
    new DiffHighlighter(text->document());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("close"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    resize(640, 420);
    text->setFocus();
}

} // namespace quarvel
