#pragma once

#include <QIcon>
#include <QString>

struct TCommande;

// The glyphs of the main window's items. Each item that shows a glyph has a
// drawing of its own in the program's resources, named after the item
// (":/glyphes/" + name + ".svg"), drawn on a 16-pixel grid so that the small
// (16 px) and the large (32 px) glyph come from one file and stay sharp at any
// screen scale. The standard actions (new, open, save, print, undo, cut, copy,
// paste, find, help, quit, ...) take the desktop's icon theme by their
// freedesktop names when the theme has them; the drawing stands in otherwise.
// The user's own bitmaps (ChargerIconesBarre) replace either afterwards.

/// The drawing of an item, empty when the item has none.
QString FichierGlyphe(const QString& ANom);
/// The freedesktop icon name an item takes from the desktop's theme; empty
/// for the items drawn for this program only.
QString NomGlypheTheme(const QString& ANom);
/// The glyph an item shows: the theme's icon for a standard action when the
/// theme has one, else the item's drawing; a null icon for an item without
/// a drawing (menus of the menu bar, lists, panels, the buttons that show
/// their text).
QIcon GlypheCommande(const QString& ANom);
/// The item shows a glyph: every command and mode button but the quick-symbol
/// buttons, the size button and the unit button, which show their texts, and
/// the sub-menus that a menu or a popup lists. Lists, panels, fixed texts and
/// the sub-menus of the menu bar and of the toolbars show their captions.
bool CommandeAvecGlyphe(const TCommande& ACommande);
