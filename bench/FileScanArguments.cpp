#include "FileScanArguments.h"

#include <QFileInfo>
#include <QTextStream>

namespace tovrel::bench {

std::optional<FileScanArguments> parseFileScanArguments(const QStringList &arguments,
                                                        FileScanArguments defaults, bool allowDays)
{
    QTextStream err(stderr);
    FileScanArguments parsed = std::move(defaults);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &option = arguments[i];
        if (i + 1 >= arguments.size()) {
            err << "missing value after " << option << '\n';
            return std::nullopt;
        }
        const QString value = arguments[++i];
        bool valid = true;
        if (option == QLatin1String("--days") && allowDays)
            parsed.days = value.toLongLong(&valid);
        else if (option == QLatin1String("--min-mb"))
            parsed.minMegabytes = value.toLongLong(&valid);
        else if (option == QLatin1String("--folder"))
            parsed.folders.append(QFileInfo(value).absoluteFilePath());
        else
            valid = false;
        if (!valid) {
            err << "unexpected argument: " << option << ' ' << value << '\n';
            return std::nullopt;
        }
    }
    return parsed;
}

} // namespace tovrel::bench
