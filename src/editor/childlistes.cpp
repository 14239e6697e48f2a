#include "editor/child.h"

#include "editor/annuler.h"
#include "editor/mdiediteur.h"
#include "foundation/messages.h"
#include "foundation/ui/envoiparmail.h"
#include "model/folio.h"
#include "model/graphique.h"
#include "model/logodv.h"
#include "model/texte.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QFileInfo>
#include <QSet>
#include <vector>

// The find command, the object list and the parts table. The dialogs live in
// the dialogs layer, which installs them in these services.

TService<bool(TChild& AChild, TChoixChercher& AChoix)>& ServiceDialogueChercher()
{
    static TService<bool(TChild&, TChoixChercher&)> service;
    return service;
}

TService<bool(TChild& AChild)>& ServiceDialogueListeObjets()
{
    static TService<bool(TChild&)> service;
    return service;
}

TService<bool(TChild& AChild)>& ServiceDialogueEditerSymboles()
{
    static TService<bool(TChild&)> service;
    return service;
}

void TChild::Btn_Chercher()
{
    if (Sch->ListS.Count() == 0) {
        AfficherMessageDlg(QStringLiteral("Aucun symbole sur ce schéma."), mtWarning, mbOK, 0);
        return;
    }
    // The document's own order changes: symbols are saved by name from now on.
    Sch->ListS.TrierSelonOrdre(1, taAlphaN);
    if (!ServiceDialogueChercher().Disponible())
        return;
    TChoixChercher choix;
    choix.ActiverCBSym = LSymBrille.Count() > 0;
    choix.ActiverCBClearReseau = LFilBrille.Count() + LJonBrille.Count() + LLabBrille.Count() > 0;
    if (!ServiceDialogueChercher().Appeler(*this, choix))
        return;
    auto allerA = [this](int AFolio, TPoint P) {
        if (AFolio != Sch->Dive.FActif)
            ChangerFolio(AFolio);
        CentrerSurPoint(P);
    };
    switch (choix.Page) {
    case 0:
        if (!choix.S)
            return;
        if (choix.CBSym)
            LSymBrille.Clear();
        LSymBrille.Add(choix.S);
        allerA(choix.S->GetFolio(), choix.S->Origine);
        break;
    case 1: {
        if (!choix.L)
            return;
        if (choix.CBClearL) {
            LFilBrille.Clear();
            LJonBrille.Clear();
            LLabBrille.Clear();
            LEntBrille.Clear();
        }
        Sch->ListLa.LabelExiste(choix.L->Text, ListT1);
        for (int i = 0; i < ListT1.Count(); ++i)
            LLabBrille.Add(ListT1[i]);
        ListT1.Clear();
        allerA(choix.L->GetFolio(), choix.L->GetPos());
        if (choix.CBReseauL)
            MettreEnBrillanceReseau(choix.L->GetPos());
        break;
    }
    case 2: {
        if (!choix.E)
            return;
        if (choix.CBClearE) {
            LFilBrille.Clear();
            LJonBrille.Clear();
            LLabBrille.Clear();
            LEntBrille.Clear();
        }
        Sch->ListE.EntreBusExiste(choix.E->Text, ListT1);
        for (int i = 0; i < ListT1.Count(); ++i)
            LEntBrille.Add(ListT1[i]);
        ListT1.Clear();
        allerA(choix.E->GetFolio(), choix.E->PointCoude());
        if (choix.CBReseauE)
            MettreEnBrillanceReseau(choix.E->PointCoude());
        break;
    }
    default:
        break;
    }
    Rafraichir(false);
}

void TChild::MenuListeC()
{
    if (!ServiceDialogueListeObjets().Disponible())
        return;
    // The list deletes objects that a carried block may hold: whatever route
    // leads here, the action under way ends first.
    if (!TerminerActionAvantCommande())
        return;
    if (ServiceDialogueListeObjets().Appeler(*this)) {
        Rafraichir(true);
        FichierSale();
        if (IMDIEditeur* mdi = MDIEditeur())
            mdi->InitTool(Sch.get(), true, true);
    }
}

void TChild::MenuEditerSymbole()
{
    if (Sch->ListS.Count() == 0) {
        AfficherMessageDlg(QStringLiteral("Aucun symbole à éditer"), mtInformation, mbOK, 0);
        return;
    }
    if (!ServiceDialogueEditerSymboles().Disponible())
        return;
    // Cancel gives the document copies of its symbols and frees the others,
    // which a carried block may hold; and the copy taken below must not keep
    // a half-done move. Whatever route leads here, the action ends first.
    if (!TerminerActionAvantCommande())
        return;
    // The copy is held here rather than pushed: a full undo stack would drop
    // its oldest step for a table that is then cancelled.
    auto copie = CopieAnnulation();
    if (ServiceDialogueEditerSymboles().Appeler(*this)) {
        Annuler->SauverActuel(std::move(copie), QStringLiteral("Editer tous les symboles"));
        ActualiserMenuEditionAnnuler();
        Sch->ListS.MasquerChampVide();
        Rafraichir(true);
        FichierSale();
        if (IMDIEditeur* mdi = MDIEditeur())
            mdi->InitTool(Sch.get(), true, false);
        return;
    }
    // Cancel: the table changes symbols only (texts, visibility, prices,
    // comments, attributes, their order); the document takes back the copies
    // of its symbols, everything else stays as it is, the mark too.
    for (int i = 0; i < Sch->ListS.Count(); ++i)
        OublierObjet(Sch->ListS[i]);
    Sch->ListS = std::move(copie->ListS);
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->InitTool(Sch.get(), true, false);
    Rafraichir(true);
}

namespace {

/// The image files of the title blocks, then of the sheets, that exist as
/// regular files, each once. Paths keep their case: two names differing only
/// by case are two files here; one file reached by two paths is sent once.
QStringList ImagesExistantes(const TSchema& ASch)
{
    QStringList r;
    QSet<QString> vus;
    auto ajouter = [&](const TListCustomLogo& l) {
        for (int i = 0; i < l.Count(); ++i) {
            const TCustomLogo* lo = l.Logo(i);
            if (!lo || !lo->FichierValide || !FichierRegulierExiste(lo->Fichier))
                continue;
            const QString cle = QFileInfo(lo->Fichier).canonicalFilePath();
            if (cle.isEmpty() || vus.contains(cle))
                continue;
            vus.insert(cle);
            r << lo->Fichier;
        }
    };
    for (int i = 0; i < ASch.ListFo.Count(); ++i)
        if (const TFolio* f = ASch.ListFo.Folio(i))
            ajouter(f->LCartoucheLog);
    ajouter(ASch.ListLo);
    return r;
}

}  // namespace

void TChild::MenuEnvoyerMail()
{
    // Only a document written to its file is sent: a cancelled Save As or a
    // failed write sends nothing.
    if (!MenuFichierSauver(true) || NewFile || Sch->FileName.isEmpty() || !QFileInfo(Sch->FileName).isFile())
        return;
    const QString fichier = Sch->FileName;
    const QString nom = QFileInfo(fichier).fileName();
    const QStringList images = ImagesExistantes(*Sch);
    if (!images.isEmpty()) {
        const QString question = QStringLiteral("Ce schéma comporte des images: ") + QString::number(images.size())
                                 + QStringLiteral(".") + u'\r' + QStringLiteral("Envoyer également les images")
                                 + QStringLiteral(" ?");
        if (AfficherMessageDlg(question, mtConfirmation, mbYesNo, 0) == mrYes) {
            EnvoyerFichiersParMail(window(), fichier, QStringLiteral("Le schéma ( et ses images ): ") + nom,
                                   QStringList{fichier} + images);
            return;
        }
    }
    EnvoyerFichierParMail(window(), fichier, QStringLiteral("Le schéma: ") + nom);
}

QString TChild::TexteInfoSchema() const
{
    const TSchema& s = *Sch;
    auto ligne = [](const QString& libelle, int n) {
        return libelle + QStringLiteral(": ") + QString::number(n) + u'\r';
    };
    QString t = QStringLiteral("Ce schéma contient:") + u'\r' + QStringLiteral(" ( toutes les feuilles )") + u'\r'
                + u'\r';
    t += QStringLiteral("Symbole: ") + QString::number(s.ListS.Count()) + u'\r';
    t += ligne(QStringLiteral("Fil,Bus "), s.ListF.Count());
    t += ligne(QStringLiteral("Jonction"), s.ListJ.Count());
    t += ligne(QStringLiteral("Label"), s.ListLa.Count());
    t += ligne(QStringLiteral("Entrée de bus"), s.ListE.Count());
    t += u'\r';
    t += ligne(QStringLiteral("Texte"), s.ListT.Count());
    t += ligne(QStringLiteral("Zone de texte"), s.ListZt.Count());
    t += ligne(QStringLiteral("Dessin Dst"), s.ListDst.Count());
    t += ligne(QStringLiteral("Dessin Dat"), s.ListDat.Count());
    t += ligne(QStringLiteral("Image"), s.ListLo.Count());
    t += ligne(QStringLiteral("Note"), s.ListZn.Count());
    t += u'\r';
    t += ligne(QStringLiteral("Feuille"), s.ListFo.Count());
    t += u'\r';
    t += QStringLiteral("Compteur") + QStringLiteral(": ") + TexteDuree(s.Compteur.Compteur);
    return t;
}

void TChild::Btn_Info()
{
    AfficherMessageDlg(TexteInfoSchema(), mtInformation, mbOK, 0);
}

void TChild::OublierObjet(const TAncetre* AObjet)
{
    if (AObjet)
        OublierObjets({AObjet});
}

void TChild::OublierObjets(const std::unordered_set<const TAncetre*>& AObjets)
{
    if (AObjets.empty())
        return;
    // One pass over each list: a whole net leaves the highlights in linear
    // time, where an entry-by-entry removal would be quadratic.
    for (TListObjet* l :
         std::initializer_list<TListObjet*>{&LSymBrille, &LFilBrille, &LJonBrille, &LLabBrille, &LEntBrille, &ListT1,
                                            &ListT2, &ListT3, &LFil, &LJon, &LLab}) {
        std::vector<TAncetre*> garde;
        garde.reserve(size_t(l->Count()));
        for (TAncetre* o : *l)
            if (!AObjets.count(o))
                garde.push_back(o);
        if (int(garde.size()) == l->Count())
            continue;
        l->Clear();
        for (TAncetre* o : garde)
            l->Add(o);
    }
    auto oublier = [&AObjets](auto*& p) {
        if (p && AObjets.count(p))
            p = nullptr;
    };
    oublier(S1_mem);
    oublier(F1_mem);
    oublier(F2_mem);
    oublier(J_mem);
    oublier(E_mem);
    oublier(L_mem);
    oublier(T_mem);
    oublier(Dat_mem);
    oublier(Dst_mem);
    oublier(Dcb_mem);
    oublier(Old_Dcb_mem);
    oublier(Log_mem);
    oublier(Zt_mem);
    oublier(Zn_mem);
    if (ModeCopierMEF.Modele && AObjets.count(ModeCopierMEF.Modele))
        ModeCopierMEF.Modele = nullptr;
    Retour = nullptr;
}
