/*
 * Implements the logo placed on a folio, the list of those logos, and free functions that read an
 * image's resolution in dots per inch. A TLogoDV adds a folio number to TCustomLogo: it is read
 * from field 7 of its file line and written after the base fields, followed by a 0 field.
 * TListLogoDV selects, counts, renumbers and removes logos by folio, skipping null entries. For
 * BMP and PNG files the stored pixels per metre are converted by PixelsParMetreEnDpi. JPEG files
 * read EXIF and fall back on DPIEcran, which answers the primary screen's resolution or 96.
 */
#include "model/logodv.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "foundation/fichiers.h"
#include "foundation/textes.h"
#include "model/avecfolio.h"
#include "model/champsligne.h"
#include "model/exif.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>

namespace {

int PixelsParMetreEnDpi(double ppm)
{
    // One inch is 2.54 cm, so pixels per metre times 0.0254: 3780 ppm gives 96.012, rounded to 96.
    return Round(ppm * 2.54 / 100);
}

}  // namespace

// ---- TLogoDV ----------------------------------------------------------------

TLogoDV::TLogoDV(int AL, int AH, const QString& AFichier, int AFolio) : TCustomLogo(AL, AH, AFichier), Folio(AFolio)
{
}

TLogoDV::TLogoDV(const QString& LigneFichier)
{
    const TListeChamps f = ChampsLigne(LigneFichier);
    LireChamps(f);
    Folio = f.Entier(7);
}

void TLogoDV::Assign(const TAncetre& Source)
{
    const TLogoDV& s = TranstypageVerifie<TLogoDV>(Source);
    TCustomLogo::Assign(s);
    Folio = s.Folio;
}

TLogoDV* TLogoDV::Dupliquer() const
{
    // The unique_ptr frees the new logo if Assign throws; ownership passes to the caller only on
    // success.
    auto l = std::make_unique<TLogoDV>();
    l->Assign(*this);
    return l.release();
}

bool TLogoDV::IsFichierSVG() const
{
    return ExtraireExtension(Fichier) == QLatin1String(".svg");
}

bool TLogoDV::DPI_PNG(int& XDpi, int& YDpi) const
{
    if (!IsPNG())
        return false;
    const TPhysPNG& p = Gra()->Phys();
    // Unit 1 is the metre in PNG physical-size data; other units, or no such data, give no
    // resolution.
    if (!p.Present || p.Unite != 1)
        return false;
    XDpi = PixelsParMetreEnDpi(p.ParUniteX);
    YDpi = PixelsParMetreEnDpi(p.ParUniteY);
    return true;
}

bool TLogoDV::DPI_SVG(int& XDpi, int& YDpi) const
{
    if (!IsSVG() || !Gra()->Svg())
        return false;
    const QSizeF taille = Gra()->Svg()->defaultSize();
    // The answers are the renderer's default width and height, rounded; false unless both are
    // positive.
    XDpi = Round(taille.width());
    YDpi = Round(taille.height());
    return XDpi > 0 && YDpi > 0;
}

QString TLogoDV::TaillePourFichier() const
{
    // For L = 120 and H = 80 this gives "_120_80".
    return QLatin1Char('_') + QString::number(L) + QLatin1Char('_') + QString::number(H);
}

QString TLogoDV::TexteInfo(const QString& ATexteFolio) const
{
    // For an unreadable file only the error and the file name are shown.
    if (!FichierValide)
        return QStringLiteral("Erreur: ") + Fichier;
    QString texte = TCustomLogo::TexteInfo() + QStringLiteral(", ") + ATexteFolio;
    if (IsPNG())
        texte += QStringLiteral(", Transparence: ") + BooleenEnTexte(Gra()->Transparent(), 3) + QStringLiteral(", ")
                 + NomModeTransparence(Gra()->ModeTransparence());
    return texte;
}

QString TLogoDV::EcrireFichier() const
{
    return TCustomLogo::EcrireFichier() + ChampEntier(Folio) + ChampEntier(0);
}

// ---- TListLogoDV ------------------------------------------------------------

void TListLogoDV::GarderSelonFolio(TListObjet& LResult, const TSetFolio& ASetFolio) const
{
    // LResult is emptied first and then only references the logos, which stay owned by this list.
    LResult.Clear();
    for (int i = 0; i < Count(); ++i) {
        TLogoDV* l = LogoDV(i);
        if (l && FolioMembreDuSet(l->Folio, ASetFolio))
            LResult.Add(l);
    }
}

int TListLogoDV::NombreObjet(const TSetFolio& ASetFolio) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TLogoDV* l = LogoDV(i); l && FolioMembreDuSet(l->Folio, ASetFolio))
            ++n;
    return n;
}

int TListLogoDV::NombreObjet(int AFolio) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TLogoDV* l = LogoDV(i); l && l->Folio == AFolio)
            ++n;
    return n;
}

int TListLogoDV::EffacerFolio(int FSource)
{
    int n = 0;
    // The walk goes from the end, so removing an entry never shifts one not yet visited.
    for (int i = Count() - 1; i >= 0; --i)
        if (const TLogoDV* l = LogoDV(i); l && l->Folio == FSource) {
            FreeDelete(i);
            ++n;
        }
    return n;
}

void TListLogoDV::ChangerDeFolio(int FOld, int FNew)
{
    for (int i = 0; i < Count(); ++i)
        if (TLogoDV* l = LogoDV(i); l && l->Folio == FOld)
            l->Folio = FNew;
}

void TListLogoDV::ChangerTousDeFolio(int FNew)
{
    for (int i = 0; i < Count(); ++i)
        if (TLogoDV* l = LogoDV(i))
            l->Folio = FNew;
}

void TListLogoDV::TrierSelonOrdre(int ACode, TTriAlpha)
{
    if (ACode != 1)
        return;
    Sort([](const TAncetre* a, const TAncetre* b) {
        // Null entries sort as INT_MIN and so come first. Sort is stable, so logos on the same
        // folio keep their order.
        const int fa = a ? TranstypageVerifie<TLogoDV>(*a).Folio : INT_MIN;
        const int fb = b ? TranstypageVerifie<TLogoDV>(*b).Folio : INT_MIN;
        return fa < fb ? -1 : (fa > fb ? 1 : 0);
    });
}

int TListLogoDV::VerifierFichierImage(const QString& AFileName, const QString& AInfoCartouche, QStringList* SLResult1,
                                      QStringList* SLResult2)
{
    // Answers how many logos failed their check; each message is prefixed with the logo's folio.
    int echecs = 0;
    for (int i = 0; i < Count(); ++i)
        if (TLogoDV* l = LogoDV(i)) {
            const QString infoFolio = QStringLiteral("Folio ") + TexteFolio(l->Folio, 0) + QStringLiteral(": ");
            if (!l->VerifierFichierImage(AFileName, infoFolio, AInfoCartouche, SLResult1, SLResult2))
                ++echecs;
        }
    return echecs;
}

// ---- Resolution readers -----------------------------------------------------

bool DPIFichierBMP(const QString& AFileName, int& XDpi, int& YDpi)
{
    QFile f(AFileName);
    if (!FichierRegulierExiste(AFileName) || !f.open(QIODevice::ReadOnly))
        throw EErreurFichier(AFileName, 0, QStringLiteral("Impossible d'ouvrir le fichier"));
    // The 14-byte file header, then the 40-byte information header; the
    // signature and the header size are not checked, the length is.
    std::array<uint8_t, 54> t{};
    // A file shorter than both headers gives false rather than an exception.
    if (f.read(reinterpret_cast<char*>(t.data()), qint64(t.size())) != qint64(t.size()))
        return false;
    const auto long32 = [&](std::size_t p) {
        // Reads a little-endian 32-bit value; the resolution fields are signed.
        return int32_t(uint32_t(t[p]) | (uint32_t(t[p + 1]) << 8) | (uint32_t(t[p + 2]) << 16)
                       | (uint32_t(t[p + 3]) << 24));
    };
    // Offsets 24 and 28 of the information header hold the horizontal and vertical pixels per
    // metre.
    XDpi = PixelsParMetreEnDpi(long32(14 + 24));
    YDpi = PixelsParMetreEnDpi(long32(14 + 28));
    return XDpi != 0 && YDpi != 0;
}

bool DPIFichierJPEG(const QString& AFileName, int& XDpi, int& YDpi)
{
    TExif exif;
    exif.ReadFromFile(AFileName);
    bool resultat = false;
    if (exif.FValid) {
        // The EXIF values are unsigned; any value above INT_MAX raises ERangeError instead of
        // wrapping.
        if (exif.FXResolution > uint32_t(INT_MAX) || exif.FYResolution > uint32_t(INT_MAX))
            throw ERangeError();
        XDpi = int(exif.FXResolution);
        YDpi = int(exif.FYResolution);
        resultat = true;
    }
    // A zero resolution, from EXIF or left over when EXIF is not valid, is replaced from DPIEcran.
    // The answer still reports only whether EXIF was valid.
    if (XDpi == 0 || YDpi == 0) {
        int ex, ey;
        DPIEcran(AFileName, ex, ey);
        if (XDpi == 0)
            XDpi = ex;
        if (YDpi == 0)
            YDpi = ex;
    }
    return resultat;
}

bool DPIEcran(const QString&, int& XDpi, int& YDpi)
{
    // Screen data exists only under a QGuiApplication; a console run gets the 96 default, and the
    // answer is always true.
    const QScreen* ecran = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                               ? QGuiApplication::primaryScreen()
                               : nullptr;
    if (ecran) {
        XDpi = Round(ecran->logicalDotsPerInchX());
        YDpi = Round(ecran->logicalDotsPerInchY());
    } else {
        XDpi = 96;
        YDpi = 96;
    }
    return true;
}
