#include "Models/ShownName.h"

#include <QChar>
#include <QList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <utility>

namespace tovrel::ShownName {

namespace {

constexpr char32_t zeroWidthNonJoiner = 0x200C;
constexpr char32_t zeroWidthJoiner = 0x200D;
constexpr char32_t wavingBlackFlag = 0x1F3F4;
constexpr QChar backslash = u'\\';
constexpr QChar firstStrongIsolate = QChar(0x2068);
constexpr QChar leftToRightIsolate = QChar(0x2066);
constexpr QChar popDirectionalIsolate = QChar(0x2069);

using Range = std::pair<char32_t, char32_t>;

bool inAny(char32_t c, const auto &ranges)
{
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](const Range &range) { return c >= range.first && c <= range.second; });
}

// Characters that draw as nothing at all.
bool isDefaultIgnorable(char32_t c)
{
    static constexpr std::array<Range, 17> ranges{{
        {0x00AD, 0x00AD},
        {0x034F, 0x034F},
        {0x061C, 0x061C},
        {0x115F, 0x1160},
        {0x17B4, 0x17B5},
        {0x180B, 0x180F},
        {0x200B, 0x200F},
        {0x202A, 0x202E},
        {0x2060, 0x206F},
        {0x3164, 0x3164},
        {0xFE00, 0xFE0F},
        {0xFEFF, 0xFEFF},
        {0xFFA0, 0xFFA0},
        {0xFFF0, 0xFFF8},
        {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A},
        {0xE0000, 0xE0FFF},
    }};
    return inAny(c, ranges);
}

bool isMongolianVariationSelector(char32_t c)
{
    return (c >= 0x180B && c <= 0x180D) || c == 0x180F;
}

bool isVariationSelector(char32_t c)
{
    return isMongolianVariationSelector(c) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// Whether the variation selector `selector` picks a form of `c`, the character right before it: emoji
// and ideographs have forms to pick from, Mongolian letters have theirs. A keycap base ("1", "#", "*")
// takes one only inside its keycap, before the enclosing keycap mark. After anything else a selector
// draws as nothing.
bool changesWith(char32_t c, char32_t selector, char32_t next)
{
    constexpr char32_t enclosingKeycap = 0x20E3;
    if (isVariationSelector(c)) {
        return false;
    }
    if (isMongolianVariationSelector(selector)) {
        return QChar::script(c) == QChar::Script_Mongolian;
    }
    if (QChar::script(c) == QChar::Script_Han || QChar::category(c) == QChar::Symbol_Other) {
        return true;
    }
    const bool isKeycapBase = (c >= u'0' && c <= u'9') || c == u'#' || c == u'*';
    return isKeycapBase && selector == 0xFE0F && next == enclosingKeycap;
}

// The tags that spell out a subdivision flag after a waving black flag, the cancel tag closing them.
constexpr char32_t cancelTag = 0xE007F;

bool isTag(char32_t c)
{
    return c >= 0xE0020 && c <= cancelTag;
}

bool isJoiner(char32_t c)
{
    return c == zeroWidthNonJoiner || c == zeroWidthJoiner;
}

// Scripts whose letters change shape with a joiner or non-joiner between them, and emoji, which a
// joiner combines into one picture.
bool shapesWithJoiners(char32_t c)
{
    switch (QChar::script(c)) {
    case QChar::Script_Arabic:
    case QChar::Script_Syriac:
    case QChar::Script_Nko:
    case QChar::Script_Mandaic:
    case QChar::Script_Mongolian:
    case QChar::Script_Adlam:
    case QChar::Script_Devanagari:
    case QChar::Script_Bengali:
    case QChar::Script_Gurmukhi:
    case QChar::Script_Gujarati:
    case QChar::Script_Oriya:
    case QChar::Script_Tamil:
    case QChar::Script_Telugu:
    case QChar::Script_Kannada:
    case QChar::Script_Malayalam:
    case QChar::Script_Sinhala:
    case QChar::Script_Myanmar:
    case QChar::Script_Khmer:
        return true;
    default:
        return QChar::category(c) == QChar::Symbol_Other;
    }
}

bool isHidingCharacter(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return isDefaultIgnorable(c);
    }
}

bool isRightToLeft(char32_t c)
{
    const QChar::Direction direction = QChar::direction(c);
    return direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirAN;
}

struct CodePoint
{
    char32_t value = 0;
    bool startsCluster = false;
    bool isEscaped = false;
};

// The code points of `text`, a lone surrogate kept as itself, each marked where a grapheme cluster
// (what a reader counts as one character) begins.
QList<CodePoint> codePoints(QStringView text)
{
    QList<bool> boundaries(text.size() + 1, false);
    boundaries[0] = true;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) {
        boundaries[at] = true;
    }
    QList<CodePoint> points;
    points.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar unit = text[at];
        char32_t value = unit.unicode();
        const bool startsCluster = boundaries[at];
        if (unit.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            value = QChar::surrogateToUcs4(unit, text[at + 1]);
            ++at;
        }
        points.append({value, startsCluster, false});
    }
    return points;
}

// The last tag of the run of tags that begins at `start`, within its cluster: the cancel tag that closes it,
// or the last tag before something else.
qsizetype tagRunEnd(const QList<CodePoint> &points, qsizetype start)
{
    qsizetype end = start;
    while (points.at(end).value != cancelTag && end + 1 < points.size() && isTag(points.at(end + 1).value) &&
           !points.at(end + 1).startsCluster) {
        ++end;
    }
    return end;
}

// Marks what must be escaped. A variation selector, joiner or tag stays as it is only where it acts on
// the visible character before it: standing alone, after a character it cannot change or after another
// selector it draws nothing and would only hide a difference.
void markEscapes(QList<CodePoint> &points)
{
    char32_t base = 0;
    bool isBaseShown = false;
    for (qsizetype at = 0; at < points.size(); ++at) {
        CodePoint &point = points[at];
        const char32_t c = point.value;
        if (point.startsCluster) {
            base = c;
            isBaseShown = !isHidingCharacter(c) && !QChar::isSpace(c);
        }
        const bool attached = !point.startsCluster && isBaseShown && !points.at(at - 1).isEscaped;
        if (isVariationSelector(c)) {
            const char32_t next = at + 1 < points.size() ? points.at(at + 1).value : 0;
            point.isEscaped = !(attached && changesWith(points.at(at - 1).value, c, next));
        } else if (isTag(c)) {
            // A flag's tags draw only as a whole: right after the flag, at least one, closed by the cancel
            // tag. Anything less, and the flag would draw bare while the tags hide what they spell.
            const qsizetype end = tagRunEnd(points, at);
            const bool isSequence = attached && base == wavingBlackFlag && !isTag(points.at(at - 1).value) &&
                                    c != cancelTag && points.at(end).value == cancelTag;
            for (; at < end; ++at) {
                points[at].isEscaped = !isSequence;
            }
            points[end].isEscaped = !isSequence;
        } else if (isJoiner(c)) {
            const bool joinsNext = at + 1 < points.size() && shapesWithJoiners(points.at(at + 1).value);
            point.isEscaped = !(attached && shapesWithJoiners(base) && joinsNext);
        } else {
            point.isEscaped = isHidingCharacter(c);
        }
    }
}

void appendEscape(QString &text, char32_t c)
{
    text += QStringLiteral("\\u{") +
            QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0') + u'}';
}

void appendCodePoint(QString &text, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        text += QChar(QChar::highSurrogate(c));
        text += QChar(QChar::lowSurrogate(c));
    } else {
        text += QChar(static_cast<char16_t>(c));
    }
}

bool holdsRightToLeft(QStringView text)
{
    const QList<uint> points = text.toUcs4();
    return std::any_of(points.cbegin(), points.cend(), [](uint c) { return isRightToLeft(c); });
}

QString isolated(QString text, QChar isolate)
{
    return isolate + text + popDirectionalIsolate;
}

// Printable ASCII but the backslash reads as itself, left to right: most names are only that, and
// lists of thousands show them without finding grapheme clusters first.
bool readsAsItself(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar unit) {
        return unit.unicode() >= u' ' && unit.unicode() <= u'~' && unit != backslash;
    });
}

} // namespace

QString visible(QStringView name)
{
    if (readsAsItself(name)) {
        return name.toString();
    }
    QList<CodePoint> points = codePoints(name);
    markEscapes(points);
    QString text;
    text.reserve(name.size());
    for (qsizetype at = 0; at < points.size(); ++at) {
        const CodePoint &point = points.at(at);
        if (point.isEscaped) {
            appendEscape(text, point.value);
            continue;
        }
        if (point.value == backslash.unicode() && at + 1 < points.size()) {
            // Doubled where the next text also begins with a backslash or reads "u{".
            const CodePoint &next = points.at(at + 1);
            const bool readsAsEscape =
                next.isEscaped || next.value == backslash.unicode() ||
                (next.value == u'u' && at + 2 < points.size() && points.at(at + 2).value == u'{');
            if (readsAsEscape) {
                text += backslash;
            }
        }
        appendCodePoint(text, point.value);
    }
    return text;
}

QString name(QStringView name)
{
    if (readsAsItself(name)) {
        return name.toString();
    }
    QString text = visible(name);
    return holdsRightToLeft(text) ? isolated(std::move(text), firstStrongIsolate) : text;
}

QString path(QStringView path)
{
    QStringList components;
    bool hasRightToLeft = false;
    for (QStringView component : path.split(u'/')) {
        QString text = visible(component);
        if (holdsRightToLeft(text)) {
            hasRightToLeft = true;
            text = isolated(std::move(text), firstStrongIsolate);
        }
        components << text;
    }
    QString text = components.join(u'/');
    return hasRightToLeft ? isolated(std::move(text), leftToRightIsolate) : text;
}

bool matches(QStringView name, QStringView loweredQuery)
{
    return name.toString().toLower().contains(loweredQuery) ||
           (!readsAsItself(name) && visible(name).toLower().contains(loweredQuery));
}

} // namespace tovrel::ShownName
