/*
 * Looks up the Material Icons ligature for a symbol name in a fixed hash. glyph() answers for one
 * name and goes through table(), which hands out the whole hash. The two differ for unknown names:
 * glyph() answers with fallback(), while a reader of table() finds no entry. Nothing changes the
 * hash once it is built, so a name gives the same glyph for as long as the program runs.
 */
#include "Views/Theme/SymbolGlyphs.h"

namespace tovrel {

// The hash is built at the first call, and later calls return the same one. Keys match exactly,
// case included, and each name needs its own row: "folder" is listed although its glyph has the
// same name, since without the row it would show the fallback. Keys may share a glyph, as
// "memorychip" and "memorychip.fill" share "memory", so a glyph cannot be traced back to one name.
const QHash<QString, QString> &SymbolGlyphs::table()
{
    // Where the symbol font has no exact counterpart, the glyph that reads alike.
    static const QHash<QString, QString> glyphs{
        {QStringLiteral("app.dashed"), QStringLiteral("crop_free")},
        {QStringLiteral("archivebox.fill"), QStringLiteral("inventory_2")},
        {QStringLiteral("arrow.clockwise"), QStringLiteral("refresh")},
        {QStringLiteral("arrow.down"), QStringLiteral("arrow_downward")},
        {QStringLiteral("arrow.up"), QStringLiteral("arrow_upward")},
        {QStringLiteral("arrow.up.arrow.down"), QStringLiteral("swap_vert")},
        {QStringLiteral("arrow.uturn.backward"), QStringLiteral("undo")},
        {QStringLiteral("bolt.badge.clock"), QStringLiteral("offline_bolt")},
        {QStringLiteral("bolt.badge.clock.fill"), QStringLiteral("bolt")},
        {QStringLiteral("building.2"), QStringLiteral("domain")},
        {QStringLiteral("checkmark"), QStringLiteral("check")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("check_circle")},
        {QStringLiteral("checkmark.seal.fill"), QStringLiteral("verified")},
        {QStringLiteral("chevron.down"), QStringLiteral("expand_more")},
        {QStringLiteral("chevron.right"), QStringLiteral("chevron_right")},
        {QStringLiteral("chevron.up"), QStringLiteral("expand_less")},
        {QStringLiteral("doc.fill"), QStringLiteral("insert_drive_file")},
        {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("warning")},
        {QStringLiteral("externaldrive.badge.timemachine"), QStringLiteral("history")},
        {QStringLiteral("flame.fill"), QStringLiteral("local_fire_department")},
        {QStringLiteral("folder"), QStringLiteral("folder")},
        {QStringLiteral("gearshape"), QStringLiteral("settings")},
        {QStringLiteral("info.circle"), QStringLiteral("info_outline")},
        {QStringLiteral("info.circle.fill"), QStringLiteral("info")},
        {QStringLiteral("internaldrive.fill"), QStringLiteral("storage")},
        {QStringLiteral("line.3.horizontal.decrease.circle"), QStringLiteral("filter_list")},
        {QStringLiteral("line.3.horizontal.decrease.circle.fill"), QStringLiteral("filter_alt")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("search")},
        {QStringLiteral("memorychip"), QStringLiteral("memory")},
        {QStringLiteral("memorychip.fill"), QStringLiteral("memory")},
        {QStringLiteral("music.note"), QStringLiteral("music_note")},
        {QStringLiteral("opticaldisc.fill"), QStringLiteral("album")},
        {QStringLiteral("pause.fill"), QStringLiteral("pause")},
        {QStringLiteral("person.badge.clock"), QStringLiteral("person")},
        {QStringLiteral("play.fill"), QStringLiteral("play_arrow")},
        {QStringLiteral("power"), QStringLiteral("power_settings_new")},
        {QStringLiteral("square.stack.3d.up.slash"), QStringLiteral("layers_clear")},
        {QStringLiteral("text.alignleft"), QStringLiteral("format_align_left")},
        {QStringLiteral("thermometer.high"), QStringLiteral("thermostat")},
        {QStringLiteral("xmark"), QStringLiteral("close")},
        {QStringLiteral("xmark.octagon"), QStringLiteral("dangerous")},
        {QStringLiteral("xmark.octagon.fill"), QStringLiteral("dangerous")},
    };
    return glyphs;
}

QString SymbolGlyphs::glyph(const QString &symbolName)
{
    // "arrow.up" gives "arrow_upward"; "arrow.left" has no row and gives "help_outline", as an
    // empty name does. A failed lookup with value() adds nothing to the hash.
    return table().value(symbolName, fallback());
}

} // namespace tovrel
