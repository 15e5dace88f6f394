#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace testing_support {

// One object on the accessibility bus: the bus name of its application and its path.
struct AccessibleObject
{
    QString service;
    QString path;
    bool operator==(const AccessibleObject &) const = default;
};

// The accessibility bus read as a screen reader reads it (AT-SPI over D-Bus): found through
// org.a11y.Bus on the session bus, its registry's applications, their trees, names and
// descriptions, and the property changes they announce. The test program must run inside
// tests/support/accessibility_session.sh. The application read is this process, so every
// call waits for its answer with the event loop running, for Qt's bridge to answer.
class AccessibilityBus : public QObject
{
    Q_OBJECT

public:
    // Connects to the accessibility bus and registers for property-change events; false
    // when there is no such bus.
    bool start();

    // This process as the registry lists it, once Qt's bridge has registered it.
    std::optional<AccessibleObject> application();
    QList<AccessibleObject> children(const AccessibleObject &object);
    // The objects below root, at any depth, whose accessible name is name.
    QList<AccessibleObject> findByName(const AccessibleObject &root, const QString &name);

    QString name(const AccessibleObject &object);
    QString description(const AccessibleObject &object);
    QString roleName(const AccessibleObject &object);

    // The property changes announced since start or the last clearChanges, each as its
    // object and property ("accessible-name", "accessible-description").
    struct Change
    {
        AccessibleObject object;
        QString property;
    };
    const QList<Change> &changes() const { return changes_; }
    void clearChanges() { changes_.clear(); }
    // Waits until object announces a change of property; true when it did.
    bool waitForChange(const AccessibleObject &object, const QString &property);

private slots:
    void propertyChanged(const QDBusMessage &message);

private:
    QDBusMessage call(const QDBusMessage &message);
    QString property(const AccessibleObject &object, const QString &name);

    std::optional<QDBusConnection> bus_;
    QList<Change> changes_;
};

} // namespace testing_support
