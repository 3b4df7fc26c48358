#pragma once

// Files of the window tests, named as Qt names them.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace zorve {

inline void write_File(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// All the file holds; nothing when it cannot be read.
inline QByteArray read_File(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace zorve
