#include "schematic/netlistcommun.h"

#include "foundation/ansi.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/fichiers.h"
#include "foundation/raisonsysteme.h"
#include "foundation/stringlistfile.h"
#include "schematic/broche.h"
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

void TSortieExport::Ecrire(const TStringListFile& ALignes) const
{
    const QByteArray octets = EnAnsi(ALignes.Text());
    if (FSortie) {
        EcrireTout(*FSortie, octets, FNom);
        return;
    }
    EcrireFichierAtomique(FNom, octets);
}
