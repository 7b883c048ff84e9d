#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace quarvel {

// Installs the translations for the user's locale on `application`: Qt's
// own (the standard buttons, the file chooser) and the window's, from the
// first folder that holds them: share/quarvel/translations beside the
// installed program, or the build's ui/translations. Under the C or an
// English locale nothing is installed and the texts stay as written.
void installTranslations(QCoreApplication& application);

// The window's translation for `locale` from `folder` alone (tests); false
// when there is none.
bool installWindowTranslation(QCoreApplication& application, const QString& folder,
                              const QLocale& locale);

} // namespace quarvel
