/*
 * Paints a link on a window's surface and tracks whether the mouse is over a fixed area near its
 * bottom edge. Mouse moves and releases change m_hot only through setHot, which repaints the text
 * rectangle at once; paint picks the colour from m_hot and the window's dark or light background.
 * A release while hot resets the state before the UrlOpener is asked to open the page, and a
 * warning box follows if it fails.
 */
#include "ui/WebLink.h"

#include "ui/UrlOpener.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QUrl>
#include <QWidget>

namespace quarvel {

namespace {

constexpr int kLeftInset = 20;
constexpr int kAreaRight = 218;
constexpr int kTextRise = 20;
constexpr int kAreaTop = 19;
constexpr int kAreaBottom = 8;

QString linkText()
{
    return QString::fromLatin1(WebLink::kUrl);
}

} // namespace

WebLink::WebLink(QWidget& surface, UrlOpener& opener) : m_surface(surface), m_opener(opener)
{
    m_surface.setMouseTracking(true);
}

bool WebLink::inLinkArea(const QSize& client, const QPoint& point)
{
    const int bottom = client.height();
    // For a client 300 high, y must lie strictly between 281 and 292, and x between 20 and 218;
    // the text's width plays no part.
    return point.x() > kLeftInset && point.x() < kAreaRight && point.y() > bottom - kAreaTop &&
           point.y() < bottom - kAreaBottom;
}

QPoint WebLink::textOrigin(const QSize& client)
{
    return QPoint(kLeftInset, client.height() - kTextRise);
}

QRect WebLink::textRect() const
{
    const QFontMetrics metrics(QGuiApplication::font());
    const QSize size(metrics.horizontalAdvance(linkText()) + 1, metrics.height());
    return QRect(textOrigin(m_surface.size()), size);
}

QColor WebLink::color() const
{
    // A background lightness below 128 of 255 selects the dark pair.
    const bool dark = m_surface.palette().color(QPalette::Window).lightness() < 128;
    if (dark)
        return m_hot ? kHotColorOnDark : kNormalColorOnDark;
    return m_hot ? kHotColor : kNormalColor;
}

void WebLink::paint(QPainter& painter) const
{
    painter.save();
    painter.setFont(QGuiApplication::font());
    painter.setPen(color());
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, linkText());
    painter.restore();
}

void WebLink::setHot(bool hot)
{
    // An unchanged state neither counts nor repaints, so moving about within the area repaints
    // once.
    if (m_hot == hot)
        return;
    m_hot = hot;
    ++m_repaints;
    // At once, so that a click shows the normal colour before the browser
    // starts.
    m_surface.repaint(textRect());
}

void WebLink::mouseMoved(const QPoint& point, bool onSurface)
{
    if (onSurface)
        setHot(inLinkArea(m_surface.size(), point));
}

void WebLink::leftButtonReleased()
{
    if (!m_hot)
        return;
    // Turning normal first means a second release before the browser opens finds the link not hot.
    setHot(false);
    openPage();
}

void WebLink::openPage()
{
    if (m_opener.open(QUrl(linkText())))
        return;
    QMessageBox box(QMessageBox::Warning, m_surface.windowTitle(),
                    QCoreApplication::translate("quarvel::WebLink", "Failed to start web browser."),
                    QMessageBox::Ok, &m_surface);
    box.setObjectName(QStringLiteral("browserFailedBox"));
    box.exec();
}

} // namespace quarvel
