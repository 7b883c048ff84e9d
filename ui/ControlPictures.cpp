/*
 * Maps each UTF-16 unit of a text to its control picture, one for one; byte texts are decoded,
 * mapped and encoded back to UTF-8.
 */
#include "ui/ControlPictures.h"

#include "ui/ByteText.h"

namespace quarvel {

namespace {

QChar pictureOf(char16_t code)
{
    // LF has to be tested before the C0 range, which would otherwise give it U+240A.
    if (code == u'\n')
        return QChar(kNewlinePicture);
    if (code < 0x20)
        return QChar(static_cast<char16_t>(0x2400 + code));
    if (code == 0x7F)
        return QChar(kDeletePicture);
    if (code >= 0x80 && code <= 0x9F)
        return QChar(QChar::ReplacementCharacter);
    return QChar(code);
}

} // namespace

QString withControlPictures(QString text)
{
    for (QChar& c : text)
        c = pictureOf(c.unicode());
    return text;
}

std::string controlPictureBytes(std::string_view bytes)
{
    return withControlPictures(decodeBytes(bytes)).toUtf8().toStdString();
}

} // namespace quarvel
