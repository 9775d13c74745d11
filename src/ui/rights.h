#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The signed-in user's rights that the screens ask about, answered from the last rights fetch and
// announced again whenever the stored rights change.
class Rights : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Menus.EDV: may see the sales dashboard.
    Q_PROPERTY(bool salesDashboard READ salesDashboard NOTIFY changed)
    // Acesso.DLC: may see costs and profits.
    Q_PROPERTY(bool costs READ costs NOTIFY changed)
public:
    explicit Rights(QObject* parent = nullptr);
    bool salesDashboard() const;
    bool costs() const;

Q_SIGNALS:
    void changed();
};
