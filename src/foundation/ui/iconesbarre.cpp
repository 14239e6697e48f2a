/*
 * Keeps the description of menu and toolbar items on their QAction: the tag in data(), the hint in
 * statusTip(), and the category, kind and two glyphs in dynamic properties. Each glyph setter
 * first reads the other glyph, then writes both properties and rebuilds the icon from them, so the
 * icon always holds the current pair. Personal glyph files are found by item name and go through
 * the same setters. The listing filters items with GenreElementBarre and passes its lines to a
 * replaceable journal service.
 */
#include "foundation/ui/iconesbarre.h"

#include "foundation/dossiers.h"
#include "foundation/journal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/servicesshell.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QWidgetAction>
#include <utility>

namespace {

// Dynamic property names. Once either glyph has been set, both glyph properties exist, and later
// reads come from them rather than from the icon.
const char PropCategorie[] = "categorieElementBarre";
const char PropGenre[] = "genreElementBarre";
const char PropPetit[] = "glyphePetit";
const char PropGrand[] = "glypheGrand";

// Pixel sizes used only when a glyph property is absent and the icon's own picture is taken
// instead.
constexpr int TaillePetit = 16;
constexpr int TailleGrand = 32;

// By default the list goes to the operation journal; tests replace it.
void ListerDansJournal(const QString& operation, const QStringList& lignes)
{
    // Clears first, so the journal shows only this listing under its heading.
    Journal.EffacerTout();
    Journal.SetEnTete(TSoft::DV, QString(), operation);
    for (const QString& ligne : lignes)
        Journal.Texte(ligne);
    Journal.TerminerFin(true);
}

// A stored property wins even when it holds a null pixmap, because the QVariant is still valid. A
// glyph set to null therefore reads back as null and does not fall back to the icon.
QPixmap Glyphe(const QAction* element, const char* propriete, int taille)
{
    const QVariant v = element->property(propriete);
    if (v.isValid())
        return v.value<QPixmap>();
    // An item whose icon came from elsewhere keeps that picture at this size.
    const QIcon icone = element->icon();
    return icone.isNull() ? QPixmap() : icone.pixmap(taille, taille);
}

// Null pixmaps are skipped, so an item with neither glyph gets an empty icon. QIcon picks the
// pixmap that fits the requested size.
void ReconstruireIcone(QAction* element, const QPixmap& petit, const QPixmap& grand)
{
    QIcon icone;
    if (!petit.isNull())
        icone.addPixmap(petit);
    if (!grand.isNull())
        icone.addPixmap(grand);
    element->setIcon(icone);
}

// On a missing or unreadable file it returns without touching the item, so the glyph already there
// stays.
bool ChargerGlyphe(QAction* element, const QString& fichier, bool petit)
{
    if (!QFileInfo(fichier).isFile())
        return false;
    const QPixmap glyphe = LireGlypheBouton(fichier);
    if (glyphe.isNull())
        return false;
    if (petit)
        SetGlyphePetitElement(element, glyphe);
    else
        SetGlypheGrandElement(element, glyphe);
    return true;
}

}  // namespace

// The tooltip falls back to the caption when the hint is empty.
void DefinirElementBarre(QAction* element, int tag, const QString& nom, const QString& titre, const QString& hint,
                         const QString& categorie, TGenreElementBarre genre)
{
    element->setData(tag);
    element->setObjectName(nom);
    element->setText(titre);
    element->setStatusTip(hint);
    element->setToolTip(hint.isEmpty() ? titre : hint);
    element->setProperty(PropCategorie, categorie);
    element->setProperty(PropGenre, int(genre));
}

int TagElementBarre(const QAction* element)
{
    return element->data().toInt();
}

QString HintElementBarre(const QAction* element)
{
    return element->statusTip();
}

QString CategorieElementBarre(const QAction* element)
{
    return element->property(PropCategorie).toString();
}

// Separators are tested first, so a stored kind cannot override them. A stored kind counts only
// within geBouton..geAutre; for example a stored 7 is ignored, and the menu, widget and button
// tests decide.
TGenreElementBarre GenreElementBarre(const QAction* element)
{
    if (element->isSeparator())
        return geSeparateur;
    const QVariant genre = element->property(PropGenre);
    if (genre.isValid()) {
        const int g = genre.toInt();
        if (g >= geBouton && g <= geAutre)
            return TGenreElementBarre(g);
    }
    if (element->menu())
        return geSousMenu;
    if (qobject_cast<const QWidgetAction*>(element))
        return geAutre;
    return geBouton;
}

QPixmap GlyphePetitElement(const QAction* element)
{
    return Glyphe(element, PropPetit, TaillePetit);
}

QPixmap GlypheGrandElement(const QAction* element)
{
    return Glyphe(element, PropGrand, TailleGrand);
}

// The large glyph is read before anything is written. For an item whose icon came from elsewhere,
// its 32 x 32 picture is thereby fixed into PropGrand.
void SetGlyphePetitElement(QAction* element, const QPixmap& glyphe)
{
    const QPixmap grand = GlypheGrandElement(element);
    element->setProperty(PropPetit, glyphe);
    element->setProperty(PropGrand, grand);
    ReconstruireIcone(element, glyphe, grand);
}

void SetGlypheGrandElement(QAction* element, const QPixmap& glyphe)
{
    const QPixmap petit = GlyphePetitElement(element);
    element->setProperty(PropPetit, petit);
    element->setProperty(PropGrand, glyphe);
    ReconstruireIcone(element, petit, glyphe);
}

void ChargerIconeElement(QAction* element, const QString& dossier)
{
    // `dossier` is a prefix, not a folder with a trailing separator. For example,
    // ".../lang_FR/dv_" with the name "Ouvrir" gives ".../lang_FR/dv_Ouvrir_16.bmp". The two loads
    // are independent, so either file may be missing.
    const QString base = dossier + element->objectName();
    ChargerGlyphe(element, base + QStringLiteral("_16") + QStringLiteral(".bmp"), true);
    ChargerGlyphe(element, base + QStringLiteral("_32") + QStringLiteral(".bmp"), false);
}

void ChargerIconesBarre(const QList<QAction*>& elements, const QString& dossier)
{
    for (QAction* element : elements)
        ChargerIconeElement(element, dossier);
}

// Appends to `liste` without clearing it first.
void ListerElementsBarre(const QList<QAction*>& elements, QStringList& liste)
{
    for (const QAction* element : elements) {
        const TGenreElementBarre genre = GenreElementBarre(element);
        if (genre != geBouton && genre != geListe)
            continue;
        liste.append(CategorieElementBarre(element) + QStringLiteral(": ") + QStringLiteral("Nom")
                     + QStringLiteral(": ") + element->objectName() + QStringLiteral(" / ") + QStringLiteral("Titre")
                     + QStringLiteral(": ") + element->text() + u' ' + QStringLiteral("( ") + HintElementBarre(element)
                     + QStringLiteral(" )"));
    }
}

QString PrefixeIconesPersonnelles()
{
    return DossierRacineLogiciel() + QStringLiteral("lang_FR/") + QStringLiteral("dv_");
}

// A function-local static built on the first call, so a replacement installed through the service
// lasts for the whole program.
TService<void(const QString& operation, const QStringList& lignes)>& ServiceJournalListe()
{
    static TService<void(const QString&, const QStringList&)> service(ListerDansJournal);
    return service;
}

void ListerIconesDansJournal()
{
    QStringList liste;
    // Without a main window the list stays empty, but the service is still called with the
    // operation name.
    if (IMDI* mdi = MDI())
        ListerElementsBarre(mdi->ElementsBarre(), liste);
    ServiceJournalListe().Appeler(TexteIconesPersonnelles + QStringLiteral(" / ") + TexteListerIcones, liste);
}
