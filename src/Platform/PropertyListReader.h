#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace tovrel::PropertyListReader {

// Reads a property list file, XML or binary, whose top level is a dictionary. A file that is missing,
// unreadable, larger than the reader accepts, damaged, nested too deeply or not a dictionary gives none.
// Values become QString, qint64, double, bool, QDateTime, QByteArray, QVariantList and QVariantMap.
std::optional<QVariantMap> readDictionary(const QString &path);
std::optional<QVariantMap> parseDictionary(const QByteArray &bytes);

// The value of `key` when it is text; none when it is missing or of another kind.
std::optional<QString> textValue(const QVariantMap &dictionary, const QString &key);

} // namespace tovrel::PropertyListReader
