/*
 * Maps each pictogram kind to its display name, and gives TMiniDessin its file line, copy,
 * scaling, rotation, bounding box and report text. A saved line holds kind, X, Y, width, height
 * and text, then Gr, Fo and a 0. The reading constructor takes only the first six fields, so Gr
 * and Fo come back as 0 whatever was written.
 */
#include "schematic/minidessin.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/police.h"
#include "model/champsligne.h"

QString NomsMiniDessin(TMicroDessin ADessin)
{
    switch (ADessin) {
    case mdTexte:
        return QStringLiteral("Texte");
    case mdTrigger:
        return QStringLiteral("Trigger");
    case mdTriangle1:
        return QStringLiteral("Triangle >");
    case mdTriangle2:
        return QStringLiteral("Triangle <");
    case mdOu:
        return QStringLiteral("OU logique");
    case mdC_O:
        return QStringLiteral("Collecteur ouvert");
    case md3etat:
        return QStringLiteral("3 états");
    case mdAna:
        return QStringLiteral("Analogique");
    case mdNum:
        return QStringLiteral("Numérique");
    case mdInfini:
        return QStringLiteral("Ampli. infinie");
    }
    // Reached for a kind outside the enum, such as one read from a file.
    return QString();
}

TMiniDessin::TMiniDessin(TMicroDessin ADessin, TPoint APos, TPoint ATaille, const QString& AText)
    : TAvecPosition(APos), Dessin(ADessin), Taille(ATaille), Text(AText)
{
}

TMiniDessin::TMiniDessin(const QString& LigneFichier)
{
    const TListeChamps f = ChampsLigne(LigneFichier);
    Dessin = TMicroDessin(f.Entier(0));
    Pos = TPoint(f.Entier(1), f.Entier(2));
    Taille = TPoint(f.Entier(3), f.Entier(4));
    Text = f[5];
}

QString TMiniDessin::EcrireFichier() const
{
    return ChampEntier(Dessin) + PointEnTexte(Pos) + PointEnTexte(Taille) + ChampTexteSur(Text) + ChampEntier(Gr)
           + ChampEntier(Fo) + ChampEntier(0);
}

void TMiniDessin::Assign(const TAncetre& Source)
{
    // Gr and Fo are not copied; the target keeps its own.
    const TMiniDessin& s = TranstypageVerifie<TMiniDessin>(Source);
    Dessin = s.Dessin;
    Pos = s.Pos;
    Taille = s.Taille;
    Text = s.Text;
}

TMiniDessin* TMiniDessin::Dupliquer() const
{
    return new TMiniDessin(Dessin, Pos, Taille, Text);
}

void TMiniDessin::Agrandir(double Coef, bool Plus, TDirHV ADirHV)
{
    TAvecPosition::Agrandir(Coef, Plus, ADirHV);
    // Taille scales with the same Coef and Plus as the position, and ADirHV is not passed, so both
    // its axes change together.
    EchellePoint(Taille, Plus, Coef);
}

void TMiniDessin::Tourner(TPoint Paxe, int Angle)
{
    TPoint p = Pos;
    TournerPoint(p, Paxe, Angle);
    // Taille itself is not swapped or turned. Example: a rotated corner at (100,40) with Taille
    // (30,10) gives Pos (70,40).
    p.X = SubChk(p.X, Taille.X);
    Pos = p;
}

void TMiniDessin::CalculerTaille(TTaille& ATaille) const
{
    int largeur = Taille.X;
    if (Dessin == mdTexte) {
        TPolice police;
        police.Nom = PoliceMiniDessin;
        police.Haut = Taille.Y;
        TPoint mesure;
        LargeurTextePolice(Text, police, mesure);
        largeur = mesure.X;
    }
    // Example: Pos (10,20), Taille (30,8), not a text, gives a box from (10,20) to (40,28); a text
    // measured 50 wide gives (60,28) instead.
    ATaille = TTaille(Pos.X, Pos.Y, AddChk(Pos.X, largeur), AddChk(Pos.Y, Taille.Y));
}

QString TMiniDessin::TexteInfo() const
{
    QString r = NomsMiniDessin(Dessin) + QStringLiteral(", Pos.=") + PointEnTexteCrochets(Pos)
                + QStringLiteral(", Taille=") + PointEnTexteCrochets(Taille);
    if (Dessin == mdTexte)
        r += QStringLiteral(", ") + Text;
    return r;
}
