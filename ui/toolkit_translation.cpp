// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit_translation.h"

#include <QCoreApplication>
#include <QTranslator>

// Loads the catalogue from the compiled-in resources and installs it application-wide; a failed
// load ends the program through qFatal.
void installToolkitTranslation(QCoreApplication &application)
{
    // Parented to the application, which deletes it: installTranslator takes no ownership, and the
    // translator must outlive this call.
    auto *translator = new QTranslator(&application);
    if (translator->load(QStringLiteral(":/i18n/qtbase_bg.qm")))
        QCoreApplication::installTranslator(translator);
    else
        qFatal("The built-in Bulgarian translation of Qt is missing");
}
