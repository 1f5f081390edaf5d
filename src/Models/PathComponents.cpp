#include "Models/PathComponents.h"

namespace tovrel {

namespace {

QStringView withoutTrailingSlashes(QStringView path)
{
    qsizetype end = path.size();
    while (end > 1 && path.at(end - 1) == QLatin1Char('/')) {
        --end;
    }
    return path.first(end);
}

} // namespace

QString lastPathComponent(const QString &path)
{
    return lastPathComponent(QStringView(path)).toString();
}

QString deletingLastPathComponent(const QString &path)
{
    return deletingLastPathComponent(QStringView(path)).toString();
}

QStringView lastPathComponent(QStringView path)
{
    const QStringView trimmed = withoutTrailingSlashes(path);
    if (trimmed == u"/") {
        return trimmed;
    }
    return trimmed.sliced(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

QStringView deletingLastPathComponent(QStringView path)
{
    const QStringView trimmed = withoutTrailingSlashes(path);
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) {
        return {};
    }
    return trimmed.first(slash == 0 ? 1 : slash); // "/a" lies in "/"
}

QString lowerCasedExtension(const QString &path)
{
    const QString name = lastPathComponent(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot + 1).toLower() : QString();
}

QString deletingPathExtension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

bool isSinglePathComponent(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

} // namespace tovrel
