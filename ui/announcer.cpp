// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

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
    announceToSystem(message);
#endif
}

#ifndef Q_OS_WIN
// Elsewhere the screen readers hear of the notification from Qt alone.
void Announcer::announceToSystem(const QString & /*message*/) const { }
#endif

QAccessibleInterface *Announcer::accessibleInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("Announcer") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}
