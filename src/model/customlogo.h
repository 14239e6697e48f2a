#pragma once

#include "model/avecposition.h"
#include "model/graphique.h"
#include "model/listobjet.h"

#include <QString>
#include <QStringList>
#include <memory>

class TListeChamps;

/// An image placed with its top-left corner at Pos: the path of a picture
/// file (bitmap, JPEG, PNG or SVG, by its extension), its size on the sheet
/// and its proportion. The document keeps the path, never the picture.
///
/// A missing file is no error: the image stays with FichierValide false and
/// its stored size, and is not drawn. The path keeps the case it was given.
class TCustomLogo : public TAvecPosition
{
public:
    /// All fields zero, no graphic.
    TCustomLogo();
    /// The size and the file, then the file is loaded (nothing reported).
    TCustomLogo(int AL, int AH, const QString& AFichier);
    /// Reads a record line "x·y·L·H·Fichier·Prop_Garder·Prop_Ori×1000·", then
    /// loads the file. EListError for a short line, EConvertError for a
    /// field that is not an integer.
    explicit TCustomLogo(const QString& LigneFichier);
    ~TCustomLogo() override;
    TCustomLogo(const TCustomLogo&) = delete;
    TCustomLogo& operator=(const TCustomLogo&) = delete;

    /// Width and height on the sheet, 1/100 mm.
    int L = 0;
    int H = 0;
    /// Full path of the picture file.
    QString Fichier;
    /// Keep the proportion when resizing.
    bool Prop_Garder = false;
    /// The picture's own width / height.
    double Prop_Ori = 0;
    /// The file was found and loaded.
    bool FichierValide = false;

    /// The loaded picture (owned); null when the extension names no kind.
    TGraphique* Gra() const { return FGra.get(); }
    /// The kind of the graphic; tiBMP without one.
    TTypeImage TypeImage() const { return FGra ? FGra->Type() : tiBMP; }

    /// Replaces the graphic by an empty one of the kind the extension of
    /// Fichier names (none for another extension).
    void CreerGraSelonExt();
    /// Loads Fichier. A missing file answers false silently; a file that does
    /// not load (or whose extension names no picture kind) answers false and
    /// adds "<Fichier>: Fichier image non valide" to SLResult when given. On
    /// success Prop_Garder is set (not for SVG) and Prop_Ori is the picture's
    /// ratio; L and H do not change.
    bool ChargerFichier(QStringList* SLResult);

    /// Pos, L, H, Fichier, FichierValide, Prop_Garder, Prop_Ori and a copy of
    /// the picture; Source must be a TCustomLogo.
    void Assign(const TAncetre& Source) override;
    TCustomLogo* Dupliquer() const override;

    /// The size from the picture, one pixel being 0.1 mm, then Prop_Ori := L / H
    /// (left as it was when H is 0).
    void InitTaille();
    /// From Pos to Pos + (L, H).
    void CalculerTaille(TTaille& Taille) const;
    /// Corner 1 top left (Pos), 2 top right, 3 bottom right, 4 bottom left;
    /// Pos for any other index.
    TPoint Angle(int AIndex) const;
    /// "<Fichier>, Valide=vrai, L=50mm, H=30mm, Proportion=O(1.5)"
    QString TexteInfo() const;

    /// Checks that the file exists, else looks for it by its name in the
    /// folder of the document AFileName (letter case ignored when needed),
    /// takes it from there and reports the rename in SLResult1. When found
    /// nowhere, reports it in SLResult1, adds its name once to SLResult2
    /// (kept sorted, case ignored) and answers false.
    bool VerifierFichierImage(const QString& AFileName, const QString& AInfoFolio, const QString& AInfoCartouche,
                              QStringList* SLResult1, QStringList* SLResult2);

    /// "x·y·L·H·Fichier·Prop_Garder·Prop_Ori×1000·" (no closing "0": the
    /// image classes add their own fields).
    QString EcrireFichier() const;

protected:
    /// Reads fields 0 to 6 of a record line, then loads the file.
    void LireChamps(const TListeChamps& f);

private:
    std::unique_ptr<TGraphique> FGra;
};

/// Adds a name to a list kept sorted, case ignored, each name once.
void AjouterTrieSansDoublon(QStringList& AListe, const QString& ANom);

/// A list of images (a document's or a title block's).
class TListCustomLogo : public TListObjetV
{
public:
    TCustomLogo* Logo(int Index) const { return Objet<TCustomLogo>(Index); }

    /// Runs every image's file check; answers how many failed.
    int VerifierFichierImage(const QString& AFileName, const QString& AInfoFolio, const QString& AInfoCartouche,
                             QStringList* SLResult1, QStringList* SLResult2);
    int NbImageValide() const;
    /// Adds to SLResult the path of every valid image whose file exists, once
    /// (paths that differ only in letter case count as one; the first keeps
    /// its case).
    void ListeImage(QStringList& SLResult) const;
    /// Every image whose Fichier equals OldFileName, case ignored, gets
    /// NewFileName (not reloaded) and is appended to LResultI.
    void ModifierLien(const QString& OldFileName, const QString& NewFileName, TListCustomLogo& LResultI);
};
