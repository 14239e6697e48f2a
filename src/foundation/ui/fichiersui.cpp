/*
 * Helpers that act on a form's controls: folder-state labels, link buttons, saved form positions,
 * button glyphs and a grid's link cursor. A position goes out through PlaceFenetre into a settings
 * section. It comes back through ReadInteger and Borne, is checked against every screen, then set
 * with DonnerPlace or SuivrePlace. A button's glyph kind comes from its button-box role or a
 * dynamic property, and the matching bitmap is loaded with its bottom-left colour made
 * transparent.
 */
#include "foundation/ui/fichiersui.h"

#include "foundation/ui/caogrid.h"
#include "foundation/ui/placefenetre.h"
#include "foundation/ui/textesui.h"

#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/inifile.h"
#include "foundation/textes.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

const QString CleGauche = QStringLiteral("Left");
const QString CleHaut = QStringLiteral("Top");
const QString CleLargeur = QStringLiteral("Width");
const QString CleHauteur = QStringLiteral("Height");

// Values read from a settings file are kept within what a window can take, so
// that a damaged file cannot push the geometry sums out of range.
int Borne(int valeur, int minimum)
{
    // Positions pass -QWIDGETSIZE_MAX as minimum and sizes pass 0. For example, a stored Left of
    // 2000000000 becomes QWIDGETSIZE_MAX (16777215).
    return std::clamp(valeur, minimum, QWIDGETSIZE_MAX);
}

// True when some monitor shows more than 100 x 100 pixels of a form at that
// place.
bool VisibleSurUnEcran(const QRect& place)
{
    // Sums are done in qint64 so that x + width cannot overflow int near the bounds. Example:
    // place (1800, 100, 300x400) on a 1920x1080 screen at the origin gives large = 1920 - 1800 =
    // 120 and haut = 500 - 100 = 400, so the form is visible.
    const qint64 x = place.x();
    const qint64 y = place.y();
    for (const QScreen* ecran : QGuiApplication::screens()) {
        const QRect e = ecran->geometry();
        const qint64 large = std::min<qint64>(x + place.width(), qint64(e.x()) + e.width())
                             - std::max<qint64>(x, e.x());
        const qint64 haut = std::min<qint64>(y + place.height(), qint64(e.y()) + e.height())
                            - std::max<qint64>(y, e.y());
        // Strictly greater: an overlap of exactly 100 pixels does not count.
        if (large > 100 && haut > 100)
            return true;
    }
    return false;
}

QString GenreGlyphe(QAbstractButton* bouton)
{
    // A standard role of a QDialogButtonBox wins over the property; other box buttons fall through
    // to the property check.
    if (const auto* boite = qobject_cast<QDialogButtonBox*>(bouton->parentWidget())) {
        switch (boite->standardButton(bouton)) {
        case QDialogButtonBox::Ok:
            return QStringLiteral("Ok");
        case QDialogButtonBox::Cancel:
            return QStringLiteral("Cancel");
        case QDialogButtonBox::Help:
            return QStringLiteral("Help");
        default:
            break;
        }
    }
    const QString genre = bouton->property(ProprieteGenreGlyphe).toString();
    // Any other value, or no property at all, gives an empty kind, which ChargerGlyphesBoutons
    // skips.
    if (genre == u"Ok" || genre == u"Cancel" || genre == u"Help")
        return genre;
    return QString();
}

}  // namespace

void AfficherErreurAccesDossier(QListWidget* liste, const QString& dossier, int code)
{
    liste->clear();
    liste->addItems(LignesErreurAccesDossier(dossier, code));
}

bool BarrerLabelDossierAbsent(QLabel* label)
{
    const QString dossier = label->text();
    if (dossier.isEmpty())
        return false;
    // A path that exists but is not a folder also counts as absent.
    const bool absent = !QFileInfo(dossier).isDir();
    // Only the strike-out mark, or no style at all.
    QFont font = label->font();
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(absent);
    label->setFont(font);
    return absent;
}

void AfficherNombreDossiersAbsents(QLabel* label, int n)
{
    if (n > 0) {
        label->setText(QStringLiteral("Nombre de dossiers absents (barrés): ") + QString::number(n));
        label->setVisible(true);
    } else {
        label->setVisible(false);
    }
}

void ActiverBoutonLien(const QString& texte, QAbstractButton* bouton, int n)
{
    QString lien;
    // EstAdresseWeb fills lien; the caption is lien cut to n characters and passed through
    // TexteEnLegende.
    if (EstAdresseWeb(texte, lien)) {
        bouton->setEnabled(true);
        bouton->setText(TexteEnLegende(TronquerTexte(lien, n)));
    } else {
        bouton->setEnabled(false);
        bouton->setText(QStringLiteral("Lien"));
    }
}

// --- Form positions ---

void SauverPositionFiche(QWidget* fiche, const QString& fichier, const QString& section, bool avecTaille)
{
    const QRect place = PlaceFenetre(*fiche);
    TIniFile ini(fichier, TEcritureIni::Differee);
    ini.WriteInteger(section, CleGauche, place.x());
    ini.WriteInteger(section, CleHaut, place.y());
    if (avecTaille) {
        ini.WriteInteger(section, CleLargeur, place.width());
        ini.WriteInteger(section, CleHauteur, place.height());
    }
    ini.UpdateFile();
}

bool LirePositionFiche(QWidget* fiche, const QString& fichier, const QString& section, bool avecTaille)
{
    const TIniFile ini(fichier);
    const bool existe = ini.SectionExists(section);
    // The current place is kept to tell afterwards whether anything was read or moved.
    const QRect actuelle = PlaceFenetre(*fiche);
    QRect place = actuelle;
    if (existe) {
        // Missing keys in an existing section take these defaults; negative positions are allowed
        // for monitors left of or above the primary one.
        place.moveTo(Borne(ini.ReadInteger(section, CleGauche, 555), -QWIDGETSIZE_MAX),
                     Borne(ini.ReadInteger(section, CleHaut, 170), -QWIDGETSIZE_MAX));
        if (avecTaille)
            place.setSize(QSize(Borne(ini.ReadInteger(section, CleLargeur, 178), 0),
                                Borne(ini.ReadInteger(section, CleHauteur, 100), 0)));
    }
    // A position saved on a monitor that is gone, or a form pushed off every
    // screen, would leave the form out of reach.
    if (QGuiApplication::primaryScreen() && !VisibleSurUnEcran(place))
        place = PlaceCentree(place.size());
    // DonnerPlace imposes a place only when it was read or moved; otherwise the form keeps its
    // place and SuivrePlace is called.
    if (existe || place != actuelle)
        DonnerPlace(*fiche, place);
    else
        SuivrePlace(*fiche);
    // The result reports the section, even when its place was replaced by the centred one.
    return existe;
}

// --- Button glyphs ---

QPixmap LireGlypheBouton(const QString& fichier)
{
    QImage image(fichier);
    if (image.isNull())
        return QPixmap();
    // In ARGB32 each scan line is an array of QRgb whose alpha can be written.
    image = image.convertToFormat(QImage::Format_ARGB32);
    // RGB_MASK drops alpha so that only the colour is compared; the key is the first pixel of the
    // bottom row.
    const QRgb fond = image.pixel(0, image.height() - 1) & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((ligne[x] & RGB_MASK) == fond)
                ligne[x] = 0;
    }
    return QPixmap::fromImage(image);
}

void ChargerGlyphesBoutons(QWidget* fiche)
{
    const QString dossier = DossierRacineLogiciel() + QStringLiteral("lang_FR/");
    for (QAbstractButton* bouton : fiche->findChildren<QAbstractButton*>()) {
        const QString genre = GenreGlyphe(bouton);
        if (genre.isEmpty())
            continue;
        const QString fichier = dossier + genre + QStringLiteral(".bmp");
        // A missing bitmap or an unreadable image leaves the button's icon unchanged.
        if (!QFileInfo(fichier).isFile())
            continue;
        const QPixmap glyphe = LireGlypheBouton(fichier);
        if (glyphe.isNull())
            continue;
        bouton->setIcon(QIcon(glyphe));
        bouton->setIconSize(glyphe.deviceIndependentSize().toSize());
    }
}

void CurseurGrilleLiens(TCAOGrid* grille, int X, int Y)
{
    // rowAt and columnAt return -1 outside any cell, so the tests exclude both empty space and
    // header row 0. For example, Y on row 0 gives the arrow.
    const int ligne = grille->rowAt(Y);
    const int colonne = grille->columnAt(X);
    const bool lien = ligne >= 1 && colonne >= 0 && colonne <= 2;
    grille->viewport()->setCursor(lien ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
