#pragma once

#include "model/customlogo.h"
#include "model/setfolio.h"

/// A picture placed on a sheet or in a title block: the image base with the
/// 0-based index of its sheet. Its folio is a plain field; its list has its
/// own folio operations.
class TLogoDV : public TCustomLogo
{
public:
    /// An empty image on folio AFolio.
    explicit TLogoDV(int AFolio = 0) : Folio(AFolio) {}
    /// The size and the file (loaded at once), on folio AFolio.
    TLogoDV(int AL, int AH, const QString& AFichier, int AFolio);
    /// Reads a record line "x·y·L·H·Fichier·Prop_Garder·Prop_Ori×1000·Folio·0·"
    /// and loads the file. EListError for a short line, EConvertError for a
    /// field that is not an integer.
    explicit TLogoDV(const QString& LigneFichier);

    int Folio = 0;

    /// The image base, then Folio; Source must be a TLogoDV.
    void Assign(const TAncetre& Source) override;
    TLogoDV* Dupliquer() const override;

    bool IsBMP() const { return Gra() && TypeImage() == tiBMP; }
    bool IsJPG() const { return Gra() && TypeImage() == tiJPG; }
    bool IsPNG() const { return Gra() && TypeImage() == tiPNG; }
    bool IsSVG() const { return Gra() && TypeImage() == tiSVG; }
    /// The extension of Fichier is exactly ".svg" (letter case counts here,
    /// unlike the choice of the graphic).
    bool IsFichierSVG() const;

    /// The resolution of a PNG picture from its pHYs chunk, when the unit is
    /// the metre; false (outputs untouched) otherwise.
    bool DPI_PNG(int& XDpi, int& YDpi) const;
    /// The declared width and height of an SVG picture, rounded; true when
    /// both are positive.
    bool DPI_SVG(int& XDpi, int& YDpi) const;
    /// "_L_H"
    QString TaillePourFichier() const;
    /// For a valid file the image base's text, ", " and ATexteFolio, then for
    /// a PNG its transparency; "Erreur: <Fichier>" otherwise.
    QString TexteInfo(const QString& ATexteFolio) const;
    QString EcrireFichier() const;
};

/// The images of a document or of one title block. Only EffacerFolio frees
/// images.
class TListLogoDV : public TListCustomLogo
{
public:
    TLogoDV* LogoDV(int Index) const { return Objet<TLogoDV>(Index); }

    /// Clears LResult, then appends every image whose folio is in the set, in
    /// list order.
    void GarderSelonFolio(TListObjet& LResult, const TSetFolio& ASetFolio) const;
    int NombreObjet(const TSetFolio& ASetFolio) const;
    int NombreObjet(int AFolio) const;
    /// Frees and deletes every image on folio FSource; answers how many.
    int EffacerFolio(int FSource);
    void ChangerDeFolio(int FOld, int FNew);
    void ChangerTousDeFolio(int FNew);
    /// Code 1 sorts by folio (equal folios keep their order); other codes
    /// change nothing.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha) override;
    /// Every image's file check, labelled "Folio nn: "; answers how many
    /// failed.
    int VerifierFichierImage(const QString& AFileName, const QString& AInfoCartouche, QStringList* SLResult1,
                             QStringList* SLResult2);
};

/// The resolution a bitmap file declares (pixels per metre converted to dots
/// per inch); true when both are non-zero. EErreurFichier when the file
/// cannot be opened; false for a file too short to hold the headers.
bool DPIFichierBMP(const QString& AFileName, int& XDpi, int& YDpi);
/// The resolution of the EXIF block of a JPEG file; false (outputs kept)
/// without one. Either output left at 0 then takes the screen's horizontal
/// resolution. ERangeError for a resolution above 2147483647.
bool DPIFichierJPEG(const QString& AFileName, int& XDpi, int& YDpi);
/// The screen's logical resolution (96 without a screen); always true.
bool DPIEcran(const QString& AFileName, int& XDpi, int& YDpi);
