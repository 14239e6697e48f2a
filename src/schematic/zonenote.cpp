/*
 * Reads and writes a note zone as one record line of separated fields, copies it, and names its
 * status. Lire parses every field into locals before touching the zone, so a conversion error
 * leaves the zone as it was. EcrireFichier writes the same field order back, with a 0 in field 13
 * that Lire skips. Assign and Dupliquer copy the text-zone part first, then Note.
 */
#include "schematic/zonenote.h"

#include "foundation/champs.h"
#include "foundation/textes.h"
#include "model/champsligne.h"

#include <array>

QString TexteStatutNote(int AStatut)
{
    static const std::array<const char*, 20> textes{"A EXAMINER",  "A MESURER",      "A CALCULER",      "A FINIR",
                                                    "A TRAITER",   "A TRANSMETTRE",  "A VOIR",          "A VERIFIER",
                                                    "A SUPPRIMER", "A ANNULER",      "URGENT",          "TRES URGENT",
                                                    "IMPORTANT",   "TRES IMPORTANT", "ERREUR CRITIQUE", "ERREUR GRAVE",
                                                    "REMARQUE",    "NOTE",           "EXPLICATION",     "COMMENTAIRE"};
    // Statuses outside the table, such as -1 or 20, give the empty text instead of reading past
    // it.
    if (AStatut < 0 || AStatut >= int(textes.size()))
        return QString();
    return QString::fromLatin1(textes[AStatut]);
}

TZoneNote::TZoneNote(int AFolio) : TZoneTexte(AFolio)
{
    Police.Haut = 300;
    Police.Color = 0x0000FF;
}

TZoneNote::TZoneNote(const QString& LigneFichier) : TZoneTexte(0)
{
    Lire(LigneFichier);
}

void TZoneNote::Lire(const QString& LigneFichier)
{
    const TListeChamps f = ChampsLigne(LigneFichier);
    const TPoint pos(f.Entier(0), f.Entier(1));
    const int folio = f.Entier(2);
    const int align = f.Entier(3);
    // The font takes fields 4 to 8, so the note's own fields start at 9.
    const TPolice police = LirePoliceChamps(f, 4);
    TNote note;
    note.Statut.Valeur = f.Entier(9);
    note.Statut.Visible = f.Booleen(10);
    note.Titre.Text = f[11];
    note.Titre.Visible = f.Booleen(12);
    QStringList lignes;
    // Lines start at 14 because field 13 holds the placeholder 0 that EcrireFichier writes.
    for (qsizetype i = 14; i < f.Count(); ++i)
        lignes.append(f[i]);

    Pos = pos;
    SetFolio(folio);
    AlignH = align;
    Police = police;
    Note = note;
    // The lines are appended, so a zone that already has lines keeps them ahead of the ones just
    // read.
    Line.append(lignes);
}

QString TZoneNote::EcrireFichier() const
{
    QString s = PointEnTexte(Pos) + ChampEntier(Folio()) + ChampEntier(AlignH) + PoliceEnTexteSur(Police)
                + ChampEntier(Note.Statut.Valeur) + ChampBool(Note.Statut.Visible) + ChampTexteSur(Note.Titre.Text)
                + ChampBool(Note.Titre.Visible) + ChampEntier(0);
    for (const QString& l : Line)
        s += ChampTexteSur(l);
    return s;
}

void TZoneNote::Assign(const TAncetre& Source)
{
    const TZoneNote& s = TranstypageVerifie<TZoneNote>(Source);
    TZoneTexte::Assign(s);
    Note = s.Note;
}

TZoneNote* TZoneNote::Dupliquer() const
{
    // The folio goes to the constructor; Assign then copies the text-zone fields and Note from
    // this one.
    auto* n = new TZoneNote(Folio());
    n->Assign(*this);
    return n;
}

bool TZoneNote::HasLienWeb(QString& Lien) const
{
    // A link in the title wins over any found in the lines.
    if (EstAdresseWeb(Note.Titre.Text, Lien))
        return true;
    return TZoneTexte::HasLienWeb(Lien);
}

QString TZoneNote::TexteInfo1() const
{
    return QStringLiteral("Statut: ") + QString::number(Note.Statut.Valeur) + QStringLiteral(", Vis.: ")
           + BooleenEnTexte(Note.Statut.Visible, 2) + QStringLiteral(", Titre: ") + Note.Titre.Text
           + QStringLiteral(", Vis.: ") + BooleenEnTexte(Note.Titre.Visible, 2);
}
