#include "Views/Theme/Mnemonics.h"

namespace tovrel {

QString Mnemonics::escaped(const QString &text)
{
    QString result = text;
    return result.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString Mnemonics::shown(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.at(at) == QLatin1Char('&')) {
            // The marker goes; of a doubled one, the second stays.
            ++at;
            if (at == text.size()) {
                break;
            }
        }
        result.append(text.at(at));
    }
    return result;
}

} // namespace tovrel
