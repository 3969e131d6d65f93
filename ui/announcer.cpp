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
    setAccessibleName(message);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QAccessibleInterface *Announcer::accessibleInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("Announcer") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}
