// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#ifdef Q_OS_WIN
#include "uia_notification.h"

#include <QGuiApplication>
#include <QWindow>
#endif

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    // Qt finds accessible interfaces for its own widgets only; this one it
    // learns about once, and the notification role makes it one.
    static const bool known = [] {
        QAccessible::installFactory(&Announcer::accessibleInterface);
        return true;
    }();
    Q_UNUSED(known);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Announcer::announce(const QString &message)
{
    // The notification keeps the last message, for a screen reader's review.
    setAccessibleName(message);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // An announcement hands the message itself to the screen reader, which
    // speaks it as it comes, whichever object it has in view.
    QAccessibleAnnouncementEvent announcement(this, message);
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
#else
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#ifdef Q_OS_WIN
    // This Qt's UI Automation passes nothing of it on; Windows itself is
    // handed the message, from the window. Only Qt's Windows platform gives
    // a window an HWND for its id.
    const QWindow *shownWindow = window()->windowHandle();
    if (shownWindow && QGuiApplication::platformName() == QLatin1String("windows"))
        raiseUiaNotification(shownWindow->winId(), message.toStdU16String(),
                             objectName().toStdU16String());
#endif
#endif
}

QAccessibleInterface *Announcer::accessibleInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("Announcer") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}
