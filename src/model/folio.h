#pragma once

#include "foundation/option.h"
#include "model/cadrerepere.h"
#include "model/dessin.h"
#include "model/logodv.h"
#include "model/page.h"
#include "model/setfolio.h"
#include "model/texte.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class TStringListFile;

/// Page format of a sheet; its name and portrait size come from
/// TexteFormatPage and DimensionFormat.
enum TDimFormat : uint8_t { ftA4, ftA3, ftPerso, ftA2, ftA1, ftA0, ftUSlettre, ftUSlegal, ftUSExecutif };

/// A view of the editor: scroll positions and zoom factor.
struct TVue
{
    int H = 0;
    int V = 0;
    double Zoom = 0;

    friend bool operator==(const TVue&, const TVue&) = default;
};

/// The view a new sheet starts with.
inline constexpr TVue VueDefaut{0, 0, 1.0};

/// The views of a sheet: the current one and the three before it (Old[1] the
/// most recent; an index outside 1..3 raises EListError).
struct TVuesFolio
{
    TVue Act;
    TTableauOption<TVue, 1, 3> Old;
    /// Kept for the editor window, which sets it to 0 when it records a view.
    int Index = 0;

    friend bool operator==(const TVuesFolio&, const TVuesFolio&) = default;
};

/// Two lock flags: for texts and for drawings.
struct T1VerrouFolio
{
    bool Texte = false;
    bool Dessin = false;

    friend bool operator==(const T1VerrouFolio&, const T1VerrouFolio&) = default;
};

/// The eight lock flags of a sheet. They are stored, copied and saved; no
/// operation consults them.
struct TVerrouFolio
{
    T1VerrouFolio Deplacer;
    T1VerrouFolio Modifier;
    T1VerrouFolio Supprimer;
    T1VerrouFolio Copier;

    friend bool operator==(const TVerrouFolio&, const TVerrouFolio&) = default;
};

/// Which parts make up a sheet label.
struct TCompositionNomFolio
{
    bool Index = false;
    bool Numero = false;
    bool Nom = false;
    bool Format = false;
};

/// One sheet of a document: page format and size, printer margins, working
/// area, the surrounds between the page edge and the frame, the title-block
/// model and objects, the two reference frames, name, number, order, views
/// and lock flags.
///
/// The page occupies the document rectangle from (400, 400) to
/// (DimPage.X + 400, DimPage.Y + 400). The sheet owns its title-block objects
/// and its frames; every title-block object and frame graphic carries the
/// sheet's order index as its folio. The schematic objects of the sheet live
/// in the document's lists.
class TFolio : public TAncetre
{
public:
    /// A bare sheet: empty title block, CH letters, CG digits, every other
    /// field zero, empty or false. Filled by Lire or Assign.
    TFolio();
    /// An A4 portrait sheet with the printer's margins (0 without a printer),
    /// the surrounds of the frames, default views and no lock. The frame
    /// graphics are built by CalculerCadreRepere.
    TFolio(const QString& ANom, const QString& ANumero, int AOrdre, int AModele);
    /// The title-block objects and the frames go with the sheet.
    ~TFolio() override;
    TFolio(const TFolio&) = delete;
    TFolio& operator=(const TFolio&) = delete;

    // ---- fields ----
    /// Horizontal reference frame (top and bottom bands).
    TCadreRepere CH{tLettre};
    /// Vertical reference frame (left and right bands).
    TCadreRepere CG{tChiffre};
    TListeProprio<TListDst> LCartoucheDst;
    TListeProprio<TListTexte> LCartoucheTex;
    TListeProprio<TListLogoDV> LCartoucheLog;
    TPoint DimPage;
    /// Page size less the margins.
    TPoint DimTravail;
    TDimFormat DimFormat = ftA4;
    int MargeH = 0;
    int MargeB = 0;
    int MargeD = 0;
    int MargeG = 0;
    /// Title-block model (see SetModele).
    int Modele = 0;
    int AutourHaut = 0;
    int AutourBas = 0;
    int AutourDroit = 0;
    int AutourGauche = 0;
    QString Nom;
    /// Free text; two digits when generated.
    QString Numero;
    TPrinterOrientation Orientation = poPortrait;
    /// The outer frame rectangle is drawn where no band is.
    bool Encadre = false;
    /// The frame settings are the sheet's own: the model is not applied.
    bool ModelePerso = false;
    TVuesFolio Vue;
    TVerrouFolio Verrou;

    /// Order index of the sheet in its document (0-based).
    int Ordre() const { return FOrdre; }
    /// Moves the title-block objects and frame graphics to the new folio and
    /// drops the title-block objects of other folios.
    virtual void SetOrdre(int ANewOrdre);
    /// Every title-block object and frame graphic to ANewFolio.
    virtual void ChangerTousDeFolio(int ANewFolio);

    // ---- page and geometry ----
    /// DimPage, the margins and the orientation of the page; DimFormat and
    /// DimTravail stay.
    void AffecterDimPage(const TPage& APage);
    /// DimPage from DimFormat and the orientation; left as it is for a
    /// custom format (the caller sets it).
    void AffecterDimPage();
    TPage Page() const;
    void CalculerDimTravail();
    /// The four surrounds 500 and Encadre.
    void InitCadreRepere();
    /// Applies a title-block model: 0 no frame, 1 outer rectangle only, 2 all
    /// four bands, 3 no bottom and right band, 4 as 3 with 40 mm kept free at
    /// the bottom.
    void SetModele(int ANewModele);
    /// Page, margins, working area, model, format, orientation, surrounds,
    /// Encadre and ModelePerso; not the frames.
    void CopierMiseEnPage(const TFolio& FSource);
    /// Corners of the printable area.
    TPoint PosMargeHG() const;
    TPoint PosMargeBD() const;
    /// Corners of the drawing area inside the frame bands.
    TPoint PosOrigineCadreHG() const;
    TPoint PosOrigineCadreBD() const;
    int LargeurUtile() const;
    int HauteurUtile() const;
    /// The vertical extent of the title-block drawings; false when there is
    /// none or one lies outside the page.
    bool MesurerCartouche(int& Yh, int& Yb, int& Hauteur) const;
    TPoint Centre() const;
    /// Pixel size of a preview whose longer side is ADimMax; a page with a
    /// side of 0 or less gives a square.
    TPoint SetDimCanvasApercu(int ADimMax) const;
    /// Appends the four margin lines (red) to the title-block drawings, on
    /// the page as it lies in the document. For the page-setup preview, on a
    /// throw-away copy.
    void VisualiserMarge();

    // ---- reference frames ----
    /// Rebuilds the graphics of both frames from their settings, the page
    /// and the surrounds, after applying the model unless ModelePerso.
    void CalculerCadreRepere();
    void CalculerCadreRepereH(TPoint A, TPoint B, TPoint C, TPoint D);
    void CalculerCadreRepereG(TPoint A, TPoint B, TPoint C, TPoint D);
    /// The zone label of a point in the horizontal frame (column) and in the
    /// vertical frame (row).
    QString PositionH(TPoint Pg) const;
    QString PositionV(TPoint Pg) const;
    void EffacerCadreRepere();
    /// Takes FSource's frame settings and rebuilds the graphics.
    void CopierCadreRepere(const TFolio& FSource);

    // ---- title block ----
    /// Appends copies of FSource's title-block objects, then moves every
    /// title-block object and frame graphic of this sheet to ANewFolio.
    void CopierCartouche_Un(const TFolio& FSource, int ANewFolio);
    void EffacerCartouche();
    bool CartoucheVide() const;
    int NbObjetDuCartouche() const;
    bool HasImage() const { return LCartoucheLog.IsNotVide(); }
    /// Frees the title-block objects whose folio is not this sheet's order.
    void NettoyerCartouche();
    /// Text[0] of the first title-block text whose Text[1] is Libelle
    /// (exact comparison); empty when none.
    QString TexteCartouche(const QString& Libelle) const;
    /// 38: the format name, 39: "210 x 297 mm"; empty for other codes.
    QString TexteDimension(int ACode) const;

    // ---- texts ----
    /// "Feuille 1 - Nom"
    QString TextePublic_DV() const;
    /// "Folio: 1 - Nom"
    QString TextePublic_sansGNF() const;
    /// 0: order, number, name, format and page; 1: model and surrounds.
    QString TexteInfo(int ACode) const;
    /// The parts asked for, joined by " - ", then " ( A4 Portrait )" when the
    /// format is asked for.
    QString TexteInfo(const TCompositionNomFolio& ACompositionNomFolio) const;

    // ---- fonts ----
    /// The fonts of both frames, each once, then those of the title-block
    /// texts on a folio of the set.
    void AddPolice(QStringList& AListePolice, const TSetFolio& ASetFolio) const;
    /// A frame font that is not installed takes the name ANewPolice; the same
    /// for the title-block texts.
    void RemplacerPoliceAbs(const QString& ANewPolice);
    /// One entry of ListePoliceAbsente per frame whose font is not installed
    /// (the title-block texts are checked by their list).
    void VerifierPoliceAbs() const;

    // ---- views and locks ----
    /// The current view becomes the most recent previous one.
    void DecalerVue(const TVue& ANewVue);
    /// 1 move, 2 modify, 3 delete, 4 copy; other indexes change nothing.
    void Changer1Verrou(int AIndex, bool ATexte, bool ADessin);
    void ChangerVerrouRapide(bool AState);

    // ---- copies ----
    /// The settings of the sheet and of its frames, its order and its locks;
    /// not the title block, the graphics or the views. Source must be a TFolio.
    void Assign(const TAncetre& Source) override;
    /// Appends copies of this sheet's title block and frame graphics to
    /// Cible's lists, then Cible.Assign(*this).
    void DupliquerDans(TFolio& Cible) const;
    TFolio* Dupliquer() const override;

    // ---- file block ----
    /// The header line (21 fields).
    QString EcrireEnTete() const;
    /// Reads the header line; nothing changes unless the whole line converts.
    void LireEnTete(const QString& ALigne);
    static QString EcrireVue(const TVue& AVue);
    static TVue LireVue(const QString& ALigne);
    QString EcrireVerrou() const;
    void LireVerrou(const QString& ALigne);
    /// Appends the sheet's block. Zero-length title-block lines are freed
    /// first, so they are not written.
    void Ecrire(TStringListFile& SLResult, bool AAddMotCleFin);
    /// Reads a sheet's block (ending with a header line) into a bare sheet;
    /// every section is optional. A malformed line raises EErreurFichier
    /// naming the file and the line.
    void Lire(const TStringListFile& SLSource);

private:
    /// The label texts of a band, on this sheet's folio, in the frame's font.
    void EtiqueterBande(TCadreRepere& ACadre, const std::vector<TEtiquetteRepere>& AEtiquettes);

    int FOrdre = 0;
};

/// The sheets of a document, in order. The list does not free them; the
/// document does. Its items are sheets, not folio-bound objects: the folio
/// operations of the base do not apply to it.
class TListFolio : public TListObjetAF
{
public:
    TFolio* Folio(int Index) const { return Objet<TFolio>(Index); }

    /// SetOrdre(i) for the sheet at position i.
    void InitOrdreFolio();
    /// The same, and Numero "01", "02", ...
    void InitNumeroFolio();
    /// 1 by name ignoring case, 2 by order; other codes do nothing.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha) override;
    TSetFolio SetFolioTous() const;
    bool FolioValide(int AFolio) const { return AFolio >= 0 && AFolio < Count(); }
    /// "[Erreur]" for an invalid index.
    QString NomFolio(int AFolio) const;
    /// 0 the count, 1 "Nombre de folios: n", 2 "[ Nombre de folios: n ]".
    QString TexteNombreFolio(int ACode) const;
    /// The first sheet whose number equals ANumero ignoring case.
    TFolio* NumeroFolioExiste(const QString& ANumero) const;
    void SetZoomFolio(double NewZoom);
    /// Every sheet has the first one's orientation and format (true for an
    /// empty list).
    bool MemeMiseEnPage_Tous() const;
    /// Adds to ASetFolioResult the position of every sheet from position 1
    /// whose orientation or format differs from FSource's; false when any.
    bool MemeMiseEnPage_Certain(const TFolio& FSource, const TSetFolio& ASetFolio, TSetFolio& ASetFolioResult) const;
    int NbImageValide() const;
    /// The file of every title-block image that exists, once (letter case
    /// ignored when comparing; the first keeps its case).
    void ListeImage(QStringList& SLResult) const;
    void CopierCartouche_Tous(const TFolio& FSource, bool AEffacerCartouche);
    void CopierCartouche_Certains(const TFolio& FSource, const TSetFolio& ASetFolio, bool AEffacerCartouche);
    void EffacerCartouche(const TSetFolio& ASetFolio);
    /// TFolio::AddPolice of every sheet whose order is in the set.
    void AddPolice(QStringList& AListePolice, const TSetFolio& ASetFolio) const;
    void RemplacerPoliceAbs(const QString& ANewPolice);
    /// The revision-date fields of every title block.
    int NbChampDateActualisable() const;
    /// Keeps only the members 0..3000 below Count.
    void VerifierSetFolio(TSetFolio& ASetFolio) const;
};

/// "A4", "A3", "Personnel", ...; empty for a value no format has.
QString TexteFormatPage(TDimFormat ADimFormat);
/// "Portrait" or "Paysage".
QString TexteOrientation(TPrinterOrientation AOrientation);
/// The portrait size of a format; (0, 0) for the custom format.
TPoint DimensionFormat(TDimFormat ADimFormat);
/// 0 "Ordre", 1 "Nom", 2 "Numéro".
QString TexteCleFolio(int ACode);
