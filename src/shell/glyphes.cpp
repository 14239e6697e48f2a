/*
 * Gives each main-window item its glyph: the item's SVG drawing in the embedded resources,
 * replaced by the desktop theme's icon for the standard actions named in a lookup table when the
 * theme has that icon. CommandeAvecGlyphe separately decides, from a command's kind, route and
 * tag, whether the item shows a glyph at all.
 */
#include "shell/glyphes.h"

#include "shell/commandes.h"

#include <QFile>
#include <QStringView>

// The resources of a static library are registered by hand.
static void EnregistrerRessourcesGlyphes()
{
    // The static lambda runs once per process, so every lookup can call this and registration
    // happens only on the first.
    static const bool fait = [] {
        Q_INIT_RESOURCE(glyphes);
        return true;
    }();
    (void)fait;
}

namespace {

struct TGlypheTheme
{
    const char16_t* Nom;
    const char* Theme;
};

// The standard actions by their freedesktop names.
constexpr TGlypheTheme GlyphesTheme[] = {
    {u"ComFichierNouveau", "document-new"},
    {u"ComFichierOuvrir", "document-open"},
    {u"ComFichierSauver", "document-save"},
    {u"M04", "document-save-as"},
    {u"M06", "document-close"},
    {u"M10", "document-page-setup"},
    {u"M12", "document-print"},
    {u"ComEnvoyer", "mail-send"},
    {u"ComFichierQuitter", "application-exit"},
    {u"M09", "edit-delete"},
    {u"MAnnuler", "edit-undo"},
    {u"M63", "edit-cut"},
    {u"M61", "edit-copy"},
    {u"M62", "edit-paste"},
    {u"dxBB1103", "edit-find"},
    {u"dxBB200", "view-refresh"},
    {u"dxBB201", "zoom-in"},
    {u"dxBB203", "zoom-fit-best"},
    {u"ComOption", "preferences-system"},
    {u"ComFichierAide", "help-contents"},
    {u"ComAPropos", "help-about"},
};

}  // namespace

QString FichierGlyphe(const QString& ANom)
{
    EnregistrerRessourcesGlyphes();
    const QString fichier = QStringLiteral(":/glyphes/") + ANom + QStringLiteral(".svg");
    // An empty name gives no file even if ":/glyphes/.svg" existed.
    return !ANom.isEmpty() && QFile::exists(fichier) ? fichier : QString();
}

QString NomGlypheTheme(const QString& ANom)
{
    // Linear search of the table; an unknown name yields an empty string, so GlypheCommande keeps
    // the drawing.
    for (const TGlypheTheme& g : GlyphesTheme)
        if (QStringView(g.Nom) == ANom)
            return QString::fromLatin1(g.Theme);
    return QString();
}

QIcon GlypheCommande(const QString& ANom)
{
    const QString fichier = FichierGlyphe(ANom);
    const QIcon dessin = fichier.isEmpty() ? QIcon() : QIcon(fichier);
    const QString theme = NomGlypheTheme(ANom);
    // The drawing is fromTheme's fallback; without a theme name, or when the theme lacks it, the
    // drawing itself is returned, possibly a null icon.
    if (!theme.isEmpty() && QIcon::hasThemeIcon(theme))
        return QIcon::fromTheme(theme, dessin);
    return dessin;
}

bool CommandeAvecGlyphe(const TCommande& ACommande)
{
    // A sub-menu shows a glyph where a menu or a popup lists it; on the menu
    // bar and on a toolbar it shows its caption.
    if (ACommande.Genre == gcSousMenu) {
        for (const TPlace& p : Places())
            if ((p.Genre == gpMenu || p.Genre == gpPopup) && p.Elements().contains(ACommande.NomTexte()))
                return true;
        return false;
    }
    if (ACommande.Genre != gcBouton && ACommande.Genre != gcMode)
        return false;
    // Tool-routed buttons tagged 301 through 312 show text, so tag 305 on rcOutil returns false
    // here while tag 313 does not.
    const bool symboleRapide = ACommande.Route == rcOutil && ACommande.Tag >= 301 && ACommande.Tag <= 312;
    return !symboleRapide && QStringView(ACommande.Nom) != u"dx250";
}
