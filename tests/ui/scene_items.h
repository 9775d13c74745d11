#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>

// Items a repeater or a loader made are not always QObject children of the page: the scene is walked.
inline void collectItems(QQuickItem* root, const QString& name, QList<QQuickItem*>& out) {
    if (!root)
        return;
    if (root->objectName() == name)
        out.append(root);
    for (QQuickItem* child : root->childItems())
        collectItems(child, name, out);
}

inline QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> out;
    collectItems(root, name, out);
    return out;
}
