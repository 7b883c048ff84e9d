#include "ui/AboutDialog.h"

#include "ui/QuarvelLogo.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace quarvel {

namespace {

constexpr int kDialogWidth = 260;
constexpr int kDialogHeight = 89;
// The right limit passed to placeText with each text label.
constexpr int kRightMargin = 253;

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* control = new QLabel(text, parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent), m_layout(this, kDialogWidth, kDialogHeight)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(tr("About Quarvel..."));
    // Only a caption, a system menu and a close box; CustomizeWindowHint drops the other default
    // title-bar buttons such as minimise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    createControls();
    m_layout.apply();
    // The button is the cancel button: it ends the box as Esc does.
    connect(m_ok, &QPushButton::clicked, this, &AboutDialog::reject);
}

void AboutDialog::createControls()
{
    m_logo = label(this, "logo", QString());
    m_logo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_logo->setAlignment(Qt::AlignCenter);
    // The logo is drawn for the application's device pixel ratio, so it stays sharp on
    // high-density screens.
    m_logo->setPixmap(quarvelLogo(qApp->devicePixelRatio()));
    m_layout.place(m_logo, {7, 7, 83, 39});

    // Rects are {x, y, width, height} in layout units of the 260 by 89 box.
    m_layout.placeText(label(this, "version", tr("Quarvel v1.0")), {100, 13, 53, 8}, kRightMargin);
    m_layout.placeText(label(this, "notice1", tr("Copyright \u00A9 2026 Brantwick Labs")),
                       {100, 28, 144, 8}, kRightMargin);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    m_layout.place(m_ok, {205, 59, 32, 14});
    m_layout.placeText(label(this, "notice2", tr("All rights reserved.")), {100, 36, 69, 8},
                       kRightMargin);

    QLabel* address = label(this, "address",
                            // no tr: an address, the same in every language
                            QStringLiteral("https://www.brantwick.example\n"
                                           "quarvel@brantwick.example"));
    address->setAlignment(Qt::AlignCenter);
    address->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_layout.place(address, {21, 57, 168, 19});
}

void AboutDialog::changeEvent(QEvent* event)
{
    // A new font makes the layout place every control again before Qt handles the event itself.
    if (event->type() == QEvent::FontChange)
        m_layout.apply();
    QDialog::changeEvent(event);
}

} // namespace quarvel
