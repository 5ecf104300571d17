#pragma once

#include <string>

#include <QByteArrayList>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The disk service's object tree as its object manager hands it over: each object's interfaces and their
// properties. Outside the namespace, as the generated interfaces name it.
using UDisks2Interfaces = QMap<QString, QVariantMap>;
using UDisks2Objects = QMap<QDBusObjectPath, UDisks2Interfaces>;
Q_DECLARE_METATYPE(UDisks2Interfaces)
Q_DECLARE_METATYPE(UDisks2Objects)

namespace lunvik {

// The disk service's names, as both the mounter and the ejector call them.
namespace udisks2 {
inline const QString kService = QStringLiteral("org.freedesktop.UDisks2");
inline const QString kRoot = QStringLiteral("/org/freedesktop/UDisks2");
inline const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
inline const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");
inline const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");

inline std::string text(const QString& value) { return value.toStdString(); }
}  // namespace udisks2

// Once per program, before the first object tree is sent or received.
inline void registerUDisks2Types() {
  qDBusRegisterMetaType<UDisks2Interfaces>();
  qDBusRegisterMetaType<UDisks2Objects>();
  qDBusRegisterMetaType<QByteArrayList>();
}

// The mount points of a Filesystem's properties, without their closing NULs. QtDBus hands over the nested array
// as a QDBusArgument, or already converted.
inline QStringList mountPointsOf(const QVariantMap& filesystem) {
  const QVariant value = filesystem.value(QStringLiteral("MountPoints"));
  const QByteArrayList raw = value.canConvert<QDBusArgument>()
                                 ? qdbus_cast<QByteArrayList>(value.value<QDBusArgument>())
                                 : value.value<QByteArrayList>();
  QStringList points;
  for (QByteArray point : raw) {
    while (point.endsWith('\0')) point.chop(1);
    if (!point.isEmpty()) points.append(QString::fromUtf8(point));
  }
  return points;
}

}  // namespace lunvik
