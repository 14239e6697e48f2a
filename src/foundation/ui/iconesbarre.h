#pragma once

#include "foundation/service.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;

// The menu and toolbar items of the main window and the user's own icons for
// them. Every item is a QAction that carries, besides its caption (text()):
// its tag (data(), the command it runs), its name (objectName(), which also
// names its icon files), its hint (statusTip()), its category and its kind
// (dynamic properties), and a small (16 x 16) and a large (32 x 32) glyph,
// both gathered in its icon.
//
// A user replaces the icon of an item by putting bitmaps named after the item
// in the language folder: prefix + name + "_16.bmp" and + "_32.bmp".

/// What an item is in the bars. Only buttons and list items are listed for
/// the user; separators, sub-menus and embedded controls are not.
enum TGenreElementBarre { geBouton, geListe, geSousMenu, geSeparateur, geAutre };

/// Describes an item: tag, name, caption, hint, category and kind.
void DefinirElementBarre(QAction* element, int tag, const QString& nom, const QString& titre, const QString& hint,
                         const QString& categorie, TGenreElementBarre genre = geBouton);
int TagElementBarre(const QAction* element);
QString HintElementBarre(const QAction* element);
QString CategorieElementBarre(const QAction* element);
/// The kind given by DefinirElementBarre; otherwise a separator, a sub-menu,
/// an embedded control or a button as the action is.
TGenreElementBarre GenreElementBarre(const QAction* element);

/// The glyphs; setting one rebuilds the icon from both (the other glyph kept,
/// or the icon's own picture at that size when none was set).
QPixmap GlyphePetitElement(const QAction* element);
QPixmap GlypheGrandElement(const QAction* element);
void SetGlyphePetitElement(QAction* element, const QPixmap& glyphe);
void SetGlypheGrandElement(QAction* element, const QPixmap& glyphe);

/// Loads the item's personal glyphs: dossier + name + "_16" + ".bmp" into the
/// small glyph, dossier + name + "_32" + ".bmp" into the large one, each only
/// when its file exists and reads as a picture (the colour of its bottom-left
/// pixel drawn transparent). `dossier` is a folder followed by a file-name
/// prefix.
void ChargerIconeElement(QAction* element, const QString& dossier);
/// ChargerIconeElement on every item.
void ChargerIconesBarre(const QList<QAction*>& elements, const QString& dossier);
/// Appends one line per button or list item, in the items' order:
/// category + ": Nom: " + name + " / Titre: " + caption + " ( " + hint + " )".
void ListerElementsBarre(const QList<QAction*>& elements, QStringList& liste);

/// The prefix of the personal icon files: the root folder + "lang_FR/dv_".
QString PrefixeIconesPersonnelles();

/// Writes a listing into the operation journal: by default clears it, heads it
/// for the running program with the operation, writes each line as a black
/// regular paragraph and shows the page (tests record it instead).
TService<void(const QString& operation, const QStringList& lignes)>& ServiceJournalListe();

/// The caption of the icon group and of its button, joined to name the operation.
inline const QString TexteIconesPersonnelles = QStringLiteral("Icônes personnelles");
inline const QString TexteListerIcones = QStringLiteral("Lister les icônes");

/// Lists the main window's items in the journal, under the operation
/// "Icônes personnelles / Lister les icônes". Without a main window the list
/// is empty; without a journal writer nothing is shown.
void ListerIconesDansJournal();
