/*
 * Maps each cursor index from 4 to 66 to a resource name through a fixed table, then turns the
 * matching compiled-in PNG pictures into cursors. ChargerCurseurs first registers the resources,
 * which happens only once, then builds each path from NomCurseur and hands every picture that
 * loads to DefinirCurseurProgramme under its index. Pictures that fail to load are skipped, and
 * the count returned shows how many succeeded.
 */
#include "shell/curseurs.h"

#include "editor/mdiediteur.h"

#include <QCursor>
#include <QPixmap>
#include <array>

namespace {

// By index from 4: the resource names, which the pictures bear.
constexpr std::array<const char16_t*, DernierCurseur - PremierCurseur + 1> Noms{
    u"OK",         u"BROCHE",        u"JONCTION",      u"CADRE",
    u"ZOOM",       u"LABEL",         u"ENTREBUS",      u"FIL",
    u"FIL_ANGLE",  u"BUS",           u"BUS_ANGLE",     u"ENTREBUS_A",
    u"SYMBOLE",    u"CHAMP",         u"TEXTE",         u"MAIN",
    u"DAT_U_TE",   u"DAT_U_AN",      u"DAT_U",         u"DAT_I_TE",
    u"DAT_I",      u"DAT_FCT_TE",    u"DAT_FCT_LI",    u"DAT_FCT_AN",
    u"DAT_FCT",    u"BROCHE_NUM",    u"BROCHE_NOM",    u"DST_RA_LI",
    u"DST_RA_AN",  u"DST_RA",        u"DST_RE",        u"DST_RE_AN",
    u"DST_RE_LI",  u"DST_LI_AN",     u"DST_LI",        u"IMAGE",
    u"IMAGE_COTE", u"IMAGE_ANGLE",   u"ZONETEXTE",     u"ZONENOTE",
    u"DST_CE",     u"DST_CAR_RA_LI", u"DST_CAR_RA_AN", u"DST_CAR_RA",
    u"DST_CAR_RE", u"DST_CAR_RE_AN", u"DST_CAR_RE_LI", u"DST_CAR_LI_AN",
    u"DST_CAR_LI", u"CAR_TEXTE",     u"CAR_LOGO_COTE", u"CAR_LOGO_ANGLE",
    u"CAR_LOGO",   u"DST_CAR_CE",    u"DEPLACER",      u"MODIFIER",
    u"SUPRIMER",   u"COPIERMEF0",    u"COPIERMEF1",    u"FIL_SCINDER",
    u"BEZIER_CBE", u"BEZIER_EXT",    u"BEZIER_PTC"};

}  // namespace

// The resources of a static library are registered by hand.
static void EnregistrerRessourcesCurseurs()
{
    // A function-local static runs its initializer only once, so calling ChargerCurseurs again
    // never registers the resources a second time; the function sits outside any namespace, as
    // Q_INIT_RESOURCE requires.
    static const bool fait = [] {
        Q_INIT_RESOURCE(curseurs);
        return true;
    }();
    (void)fait;
}

QString NomCurseur(int index)
{
    // The check keeps the table lookup in range: index minus 4 gives 0 for index 4 and 62 for
    // index 66, and index 11 gives entry 7, "FIL".
    if (index < PremierCurseur || index > DernierCurseur)
        return QString();
    return QString::fromUtf16(Noms[std::size_t(index - PremierCurseur)]);
}

int ChargerCurseurs()
{
    EnregistrerRessourcesCurseurs();
    int n = 0;
    for (int i = PremierCurseur; i <= DernierCurseur; ++i) {
        // Index 11, for example, gives the path ":/curseurs/FIL.png".
        const QPixmap image(QStringLiteral(":/curseurs/") + NomCurseur(i) + QStringLiteral(".png"));
        // A picture that is missing or cannot be read is skipped and not counted, so the result
        // can be lower than the 63 indexes.
        if (image.isNull())
            continue;
        DefinirCurseurProgramme(i, QCursor(image, 7, 7));
        ++n;
    }
    return n;
}
