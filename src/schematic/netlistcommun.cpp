#include "schematic/netlistcommun.h"

#include "foundation/ansi.h"
#include "foundation/champsansi.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/fichiers.h"
#include "foundation/raisonsysteme.h"
#include "foundation/stringlistfile.h"
#include "foundation/textes.h"
#include "schematic/broche.h"
#include "schematic/contextereseau.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QIODevice>
#include <cerrno>

TSetFolio SetFolioTransfert(const TSchema& ASchema)
{
    return ASchema.ParamT.SetFolioConcerne(ASchema.ListFo.Count());
}

QString TexteFoliosTransfert(const TSchema& ASchema)
{
    return ASchema.ParamT.TexteInfo(ASchema.ListFo.Count());
}

void TObjetsNetlist::Garder(const TSchema& ASchema, const TSetFolio& ASetF)
{
    ASchema.GarderNetSelonFeuille(LS, LF, LJ, LL, LE, LW, ASetF);
}

void TObjetsNetlist::Tracer(TModeVRE AMode)
{
    LR.Init(LS, LF, LJ, LL, LE, AMode);
}

void TObjetsNetlist::EnleverSpecial(TSpecialDV ASpecial)
{
    LS.EnleverSi([this, ASpecial](int i) {
        const TSymbole* s = LS.GetSymbole(i);
        return s && s->Divers.Special == ASpecial;
    });
}

void TObjetsNetlist::EnleverFilNul()
{
    // The segments taken out are the document's: they are only dropped from
    // the working list.
    TListObjet enleves;
    LF.VerifierValidite(&enleves);
}

void TObjetsNetlist::EnleverBus()
{
    LF.EnleverSi([this](int i) {
        const TFilBus* f = LF.FilBus(i);
        return f && f->IsBus();
    });
}

TSymboleDeBroche::TSymboleDeBroche(const TListSym& AListe)
{
    for (int i = 0; i < AListe.Count(); ++i)
        if (const TSymbole* s = AListe.GetSymbole(i))
            for (int k = 0; k < s->LBr.Count(); ++k)
                if (const TBroche* b = s->LBr.Broche(k))
                    FIndex.insert(b, s);
}

QString EmpreinteUtilisee(const TSymbole& S, bool AEmpCMS)
{
    return AEmpCMS ? S.Champ[4].Text : S.Champ[3].Text;
}

QString TexteJournalBroche(const TSymbole& S, const TBroche& B)
{
    return QStringLiteral("Br. ") + B.Num + QStringLiteral(" de ") + S.Champ[1].Text;
}

QString TexteJournalComposant(const TSymbole& S, bool AEmpCMS)
{
    return S.Champ[1].Text + QStringLiteral(", ") + S.Champ[2].Text + QStringLiteral(", ")
           + EmpreinteUtilisee(S, AEmpCMS);
}

QString ChangerExtension(const QString& AChemin, const QString& AExtension)
{
    return AChemin.left(AChemin.size() - ExtraireExtension(AChemin).size()) + AExtension;
}

namespace {

/// The key under which two names are one.
QString Cle(const QString& ATexte)
{
    return ATexte.toCaseFolded();
}

QString TexteGenreNom(TGenreNom AGenre, const QString& APartie)
{
    switch (AGenre) {
    case TGenreNom::Composant:
        return QStringLiteral("Deux composants auraient le même nom dans le fichier:");
    case TGenreNom::Broche:
        return QStringLiteral("Deux broches du composant « ") + APartie
               + QStringLiteral(" » auraient le même numéro dans le fichier:");
    case TGenreNom::Reseau:
        return QStringLiteral("Deux réseaux auraient le même nom dans le fichier:");
    case TGenreNom::Empreinte:
        return QStringLiteral("Deux empreintes auraient le même nom dans le fichier:");
    }
    return QString();
}

/// True when Windows-1252 cannot hold the text whole. Most texts are ASCII
/// or Latin-1 letters, which it holds; the others are looked up.
bool ChangeEnAnsi(QStringView ATexte)
{
    const char16_t* c = ATexte.utf16();
    for (qsizetype i = 0, n = ATexte.size(); i < n; ++i)
        if (c[i] >= 0x80 && (c[i] < 0xA0 || c[i] > 0xFF))
            return !TexteRepresentableEnAnsi(ATexte.toString());
    return false;
}

/// ATexte at the end of AChanges unless it is there already.
void AjouterChange(QStringList& AChanges, QSet<QString>& AVus, const QString& ATexte)
{
    if (!AVus.contains(ATexte)) {
        AVus.insert(ATexte);
        AChanges.append(ATexte);
    }
}

}  // namespace

void TTextesNetlist::Texte(const QString& ATexte)
{
    if (ChangeEnAnsi(ATexte))
        AjouterChange(FChanges, FVus, ATexte);
}

void TTextesNetlist::Nom(TGenreNom AGenre, const QString& ANom, const QString& APartie)
{
    // Two different names become one text only where the code page puts a
    // "?": in a name it changes, and in a name that holds one as typed.
    if (!ChangeEnAnsi(ANom)) {
        if (ANom.contains(u'?'))
            FNoms.push_back({AGenre, APartie, ANom});
        return;
    }
    AjouterChange(FChanges, FVus, ANom);
    FNoms.push_back({AGenre, APartie, ANom});
}

TTextesNetlist::TVerdict TTextesNetlist::Signaler(IRapport& ARapport,
                                                  const std::vector<const TStringListFile*>& ALignes,
                                                  const QString& AOperation) const
{
    // The pins of a part are told apart within that part (the gates of one
    // package share it); parts whose names meet are refused as parts.
    QList<QStringList> confondus;
    QHash<QString, const TNom*> premiers;
    QSet<QString> dits;
    for (const TNom& n : FNoms) {
        const QString cle = QString::number(int(n.Genre)) + u'\n' + Cle(n.Partie) + u'\n' + Cle(TexteEnAnsi(n.Nom));
        const auto it = premiers.constFind(cle);
        if (it == premiers.cend()) {
            premiers.insert(cle, &n);
            continue;
        }
        const TNom& premier = **it;
        const QString paire = cle + u'\n' + Cle(n.Nom);
        if (Cle(premier.Nom) == Cle(n.Nom) || dits.contains(paire))
            continue;
        dits.insert(paire);
        confondus.append({TexteGenreNom(n.Genre, premier.Partie),
                          QStringLiteral("« ") + premier.Nom + QStringLiteral(" » et « ") + n.Nom
                              + QStringLiteral(" » y deviennent tous deux « ") + TexteEnAnsi(n.Nom)
                              + QStringLiteral(" »"),
                          QStringLiteral("(le fichier est écrit dans le jeu de caractères Windows-1252, qui n'a "
                                         "pas tous leurs caractères)")});
    }

    QStringList changes = FChanges;
    if (confondus.isEmpty()) {
        // A line that a text not noted changes is named whole: nothing the
        // file changes goes unsaid.
        QSet<QString> vus = FVus;
        std::vector<char16_t> tampon;
        for (const TStringListFile* lignes : ALignes)
            for (qsizetype i = 0; i < lignes->Count(); ++i) {
                if (!ChangeEnAnsi(lignes->Vue(i, tampon)))
                    continue;
                const QString ligne = (*lignes)[i];
                QString reste = ligne;
                for (const QString& t : FChanges)
                    reste.remove(t);
                if (ChangeEnAnsi(reste))
                    AjouterChange(changes, vus, ligne);
            }
        if (changes.isEmpty())
            return Intacts;
    }

    if (!AOperation.isEmpty())
        ARapport.OperationEnCours(AOperation);
    for (const QStringList& lignes : confondus)
        ARapport.Message(TGenreErreur::Fatale, lignes);
    if (!confondus.isEmpty())
        return Confondus;
    ARapport.Message(TGenreErreur::Avertissement, RaisonTextesNonAnsi());
    for (const QString& t : changes)
        ARapport.Texte(TexteDevient(t, TexteEnAnsi(t)), CouleurAlerte, 0);
    return Changes;
}

namespace {

[[noreturn]] void ErreurEcriture(const QString& ANom, const QIODevice& ASortie, int AErreurSysteme)
{
    // A file says why in French; another device (a buffer) has only Qt's
    // English text, which stays out of the message.
    const auto* fichier = qobject_cast<const QFileDevice*>(&ASortie);
    throw EErreurFichier(ANom, 0, CauseEcriture(fichier ? RaisonFichier(fichier->error(), AErreurSysteme) : QString()));
}

void EcrireTout(QIODevice& ASortie, const QByteArray& AOctets, const QString& ANom)
{
    errno = 0;
    if (ASortie.write(AOctets) != AOctets.size())
        ErreurEcriture(ANom, ASortie, errno);
}

}  // namespace

bool TSortieExport::Ecrire(const TStringListFile& ALignes, IRapport& ARapport, const QString& AOperation) const
{
    const QByteArray octets = EnAnsi(ALignes.Text());
    try {
        if (FSortie)
            EcrireTout(*FSortie, octets, FNom);
        else
            EcrireFichierAtomique(FNom, octets);
    } catch (const EErreurFichier& e) {
        if (!AOperation.isEmpty())
            ARapport.OperationEnCours(AOperation);
        // The file, then the cause one line each: what could not be done,
        // and the system's reason when there is one.
        QStringList lignes{e.Fichier()};
        lignes.append(e.Cause().split(u'\r', Qt::SkipEmptyParts));
        ARapport.Message(TGenreErreur::Fatale, lignes.mid(0, 4));
        return false;
    }
    return true;
}
