/*
 * Holds images placed on a sheet, each tied to a picture file by its path, and lists of them.
 * Reading a record line or building a logo loads the file at once. A missing file only clears
 * FichierValide. A file that exists but does not load leaves an empty graphic of its kind.
 * VerifierFichierImage looks for a lost file in the document's folder, adopts it and reports
 * renames and missing names. The list runs this check over every image and gathers the paths of
 * the valid ones.
 */
#include "model/customlogo.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/fichiers.h"
#include "foundation/reel.h"
#include "foundation/textes.h"
#include "model/champsligne.h"

#include <QDir>

#include <algorithm>

namespace {

/// The file named ANom in ADossier, letter case ignored when there is no
/// exact match (documents made on Windows name their pictures without
/// regard to case); empty when there is none.
QString ChercherDansDossier(const QString& ADossier, const QString& ANom)
{
    // ADossier is joined to the name as it stands, so it has to end with its separator. An exact
    // match wins; otherwise the first name in name order equal to ANom, case ignored.
    const QString exact = ADossier + ANom;
    if (FichierRegulierExiste(exact))
        return exact;
    const QDir dossier(ADossier);
    const QStringList noms = dossier.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& n : noms)
        if (n.compare(ANom, Qt::CaseInsensitive) == 0 && FichierRegulierExiste(ADossier + n))
            return ADossier + n;
    return QString();
}

}  // namespace

void AjouterTrieSansDoublon(QStringList& AListe, const QString& ANom)
{
    const auto avant = [](const QString& a, const QString& b) { return CompareTextSansCasse(a, b) < 0; };
    // lower_bound needs AListe already sorted by this comparison: ["a.png", "C.png"] takes "B.png"
    // between them, while "c.PNG" equals "C.png" and is not added.
    const auto it = std::lower_bound(AListe.begin(), AListe.end(), ANom, avant);
    if (it != AListe.end() && CompareTextSansCasse(*it, ANom) == 0)
        return;
    AListe.insert(it, ANom);
}

// ---- TCustomLogo ------------------------------------------------------------

TCustomLogo::TCustomLogo() = default;

TCustomLogo::TCustomLogo(int AL, int AH, const QString& AFichier) : L(AL), H(AH), Fichier(AFichier)
{
    // Loading may set Prop_Garder and Prop_Ori; L and H stay as given.
    ChargerFichier(nullptr);
}

TCustomLogo::TCustomLogo(const QString& LigneFichier)
{
    LireChamps(ChampsLigne(LigneFichier));
}

TCustomLogo::~TCustomLogo() = default;

void TCustomLogo::LireChamps(const TListeChamps& f)
{
    Pos = TPoint(f.Entier(0), f.Entier(1));
    L = f.Entier(2);
    H = f.Entier(3);
    Fichier = f[4];
    Prop_Garder = f.Booleen(5);
    // Stored ×1000, so 1500 reads as 1.5; a successful load below replaces it with the picture's
    // ratio, so the stored value survives only for a file that does not load.
    Prop_Ori = f.Entier(6) / 1000.0;
    ChargerFichier(nullptr);
}

void TCustomLogo::CreerGraSelonExt()
{
    FGra.reset();
    TTypeImage type;
    if (TypeImageSelonExtension(Fichier, type))
        FGra = std::make_unique<TGraphique>(type);
}

bool TCustomLogo::ChargerFichier(QStringList* SLResult)
{
    // The graphic is created before the existence test, so a missing file still leaves an empty
    // graphic of the extension's kind.
    CreerGraSelonExt();
    if (!FichierRegulierExiste(Fichier)) {
        FichierValide = false;
        return false;
    }
    // A picture with no size cannot be placed nor keep a proportion: it
    // counts as a file that does not load.
    if (!FGra || !FGra->Charger(Fichier) || FGra->Largeur() <= 0 || FGra->Hauteur() <= 0) {
        if (FGra)
            FGra = std::make_unique<TGraphique>(FGra->Type());
        FichierValide = false;
        if (SLResult)
            SLResult->append(Fichier + QStringLiteral(": Fichier image non valide"));
        return false;
    }
    if (FGra->Type() != tiSVG)
        Prop_Garder = true;
    // Example: a 300 × 200 picture gives 1.5.
    Prop_Ori = double(FGra->Largeur()) / FGra->Hauteur();
    FichierValide = true;
    return true;
}

void TCustomLogo::Assign(const TAncetre& Source)
{
    const TCustomLogo& s = TranstypageVerifie<TCustomLogo>(Source);
    if (&s == this)
        return;
    Pos = s.Pos;
    H = s.H;
    L = s.L;
    Fichier = s.Fichier;
    FichierValide = s.FichierValide;
    Prop_Garder = s.Prop_Garder;
    Prop_Ori = s.Prop_Ori;
    // TypeImage answers tiBMP when the source has no graphic, so the copy then holds an empty BMP
    // graphic.
    if (s.FGra && s.FichierValide)
        FGra = s.FGra->Copier();
    else
        FGra = std::make_unique<TGraphique>(s.TypeImage());
}

TCustomLogo* TCustomLogo::Dupliquer() const
{
    // The unique_ptr frees the new logo if Assign throws.
    auto l = std::make_unique<TCustomLogo>();
    l->Assign(*this);
    return l.release();
}

void TCustomLogo::InitTaille()
{
    if (FGra && !FGra->Vide()) {
        // One pixel is 10 units of 1/100 mm: 640 × 480 pixels give L = 6400, H = 4800 and Prop_Ori
        // ≈ 1.333.
        L = MulChk(FGra->Largeur(), 10);
        H = MulChk(FGra->Hauteur(), 10);
    }
    // A height of 0 would give an infinite ratio that could not be saved.
    if (H != 0)
        Prop_Ori = double(L) / H;
}

void TCustomLogo::CalculerTaille(TTaille& Taille) const
{
    // Example: Pos (1000, 2000), L 500, H 300 give (1000, 2000, 1500, 2300).
    Taille = TTaille(Pos.X, Pos.Y, AddChk(Pos.X, L), AddChk(Pos.Y, H));
}

TPoint TCustomLogo::Angle(int AIndex) const
{
    switch (AIndex) {
    case 2:
        return TPoint(AddChk(Pos.X, L), Pos.Y);
    case 3:
        return TPoint(AddChk(Pos.X, L), AddChk(Pos.Y, H));
    case 4:
        return TPoint(Pos.X, AddChk(Pos.Y, H));
    default:
        return Pos;
    }
}

QString TCustomLogo::TexteInfo() const
{
    return Fichier + QStringLiteral(", Valide=") + BooleenEnTexte(FichierValide, 1) + QStringLiteral(", L=")
           + ReelEnTexte(2, L / 100.0) + QStringLiteral("mm, H=") + ReelEnTexte(2, H / 100.0)
           + QStringLiteral("mm, Proportion=") + BooleenEnTexte(Prop_Garder, 2) + QLatin1Char('(')
           + ReelEnTexte(3, Prop_Ori) + QLatin1Char(')');
}

bool TCustomLogo::VerifierFichierImage(const QString& AFileName, const QString& AInfoFolio,
                                       const QString& AInfoCartouche, QStringList* SLResult1, QStringList* SLResult2)
{
    // Sorting first lets AjouterTrieSansDoublon search SLResult2 with lower_bound even when it was
    // filled elsewhere; the stable sort keeps names that differ only in case in their order.
    if (SLResult2)
        std::stable_sort(SLResult2->begin(), SLResult2->end(),
                         [](const QString& a, const QString& b) { return CompareTextSansCasse(a, b) < 0; });
    if (FichierRegulierExiste(Fichier))
        return true;

    const QString nom = ExtraireNomFichier(Fichier);
    const QString dossier = ExtraireDossier(AFileName);
    // A document not yet saved has no folder: a bare name would be looked for
    // in the program's working folder.
    QString candidat = dossier.isEmpty() ? QString() : ChercherDansDossier(dossier, nom);
    if (!candidat.isEmpty()) {
        if (SLResult1) {
            SLResult1->append(AInfoFolio + AInfoCartouche + QStringLiteral("Fichier renommé: "));
            SLResult1->append(Fichier + QStringLiteral("--> ") + candidat);
            SLResult1->append(QString());
        }
        // The answer is true once a file is found; whether it loaded shows in FichierValide.
        Fichier = candidat;
        ChargerFichier(nullptr);
        return true;
    }

    FichierValide = false;
    if (SLResult1) {
        SLResult1->append(AInfoFolio + AInfoCartouche + QStringLiteral("Fichier non trouvé: "));
        // The path looked for is reported; for an unsaved document it is the bare name.
        SLResult1->append(dossier + nom);
        SLResult1->append(QString());
    }
    if (SLResult2)
        AjouterTrieSansDoublon(*SLResult2, nom);
    return false;
}

// Prop_Ori is written ×1000 and rounded: 1.3333 becomes 1333, read back as 1.333.
QString TCustomLogo::EcrireFichier() const
{
    // A path holding a reserved character would cut the line: it is written
    // through the field guard, and the image is then reported missing when
    // the document is read again.
    return PointEnTexte(Pos) + ChampEntier(L) + ChampEntier(H) + ChampTexte(TexteChampSur(Fichier))
           + ChampBool(Prop_Garder) + ChampEntier(Round64(Prop_Ori * 1000));
}

// ---- TListCustomLogo --------------------------------------------------------

int TListCustomLogo::VerifierFichierImage(const QString& AFileName, const QString& AInfoFolio,
                                          const QString& AInfoCartouche, QStringList* SLResult1, QStringList* SLResult2)
{
    // Null entries are skipped and not counted; every image is checked even after a failure, so
    // all reports reach SLResult1 and SLResult2.
    int echecs = 0;
    for (int i = 0; i < Count(); ++i)
        if (TCustomLogo* l = Logo(i))
            if (!l->VerifierFichierImage(AFileName, AInfoFolio, AInfoCartouche, SLResult1, SLResult2))
                ++echecs;
    return echecs;
}

int TListCustomLogo::NbImageValide() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TCustomLogo* l = Logo(i); l && l->FichierValide)
            ++n;
    return n;
}

void TListCustomLogo::ListeImage(QStringList& SLResult) const
{
    // Paths keep their case; only the test of duplicates ignores it.
    for (int i = 0; i < Count(); ++i) {
        const TCustomLogo* l = Logo(i);
        // FichierValide alone is not enough: the file is tested again on disk.
        if (l && l->FichierValide && FichierRegulierExiste(l->Fichier)
            && !SLResult.contains(l->Fichier, Qt::CaseInsensitive))
            SLResult.append(l->Fichier);
    }
}

void TListCustomLogo::ModifierLien(const QString& OldFileName, const QString& NewFileName, TListCustomLogo& LResultI)
{
    for (int i = 0; i < Count(); ++i) {
        TCustomLogo* l = Logo(i);
        // Fichier changes without ChargerFichier, so FichierValide and the picture still describe
        // the old file.
        if (l && SameText(l->Fichier, OldFileName)) {
            l->Fichier = NewFileName;
            LResultI.Add(l);
        }
    }
}
