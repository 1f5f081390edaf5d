#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace tovrel::PropertyListReader {

// Reads a property list file, XML or binary, whose top level is a dictionary. A file that is missing,
// unreadable, not a regular file, larger than the reader accepts, damaged, nested too deeply, expanding to
// too many objects or not a dictionary gives none. Values become QString, qint64, double, bool, QDateTime,
// QByteArray, QVariantList and QVariantMap. A link to the file is followed.
std::optional<QVariantMap> readDictionary(const QString &path);
// The same for a file the caller opened (see openRegularFile), read from its current position.
std::optional<QVariantMap> readDictionaryFrom(int descriptor);
std::optional<QVariantMap> parseDictionary(const QByteArray &bytes);

// The value of `key` when it is text; none when it is missing or of another kind.
std::optional<QString> textValue(const QVariantMap &dictionary, const QString &key);

} // namespace tovrel::PropertyListReader
