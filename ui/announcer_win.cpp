// SPDX-License-Identifier: GPL-3.0-or-later
// The announcer's part on Windows, where Qt before 6.8 passes none of its
// messages on to UI Automation.
#include "announcer.h"
#include "uia_notification.h"

#include <QGuiApplication>
#include <QWindow>

void Announcer::announceToSystem(const QString &message) const
{
    // Windows itself is handed the message, from the window. Only Qt's
    // Windows platform gives a window an HWND for its id.
    const QWindow *shownWindow = window()->windowHandle();
    if (shownWindow && QGuiApplication::platformName() == QLatin1String("windows"))
        raiseUiaNotification(shownWindow->winId(), message.toStdU16String(),
                             objectName().toStdU16String());
}
