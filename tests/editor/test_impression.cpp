#include "editor/childessai.h"

#include "model/folio.h"
#include "model/texte.h"

// "Imprimer..." hands the window to the print dialog after the title block's
// field texts are brought up to date, then repaints; without a dialog it only
// refreshes.
TEST_F(ChildTest, ImprimerOuvreLeDialogue)
{
    auto c = Creer(1, Chemin(QStringLiteral("Schéma1.dv5")));
    TFolio* f = c->Sch->FolioActif();
    ASSERT_NE(f, nullptr);
    auto* t = new TTexte(0, TPoint(1000, 1000), QStringLiteral("vieux"), QString(), 0, PoliceDefaut);
    t->IndexChamp = 6;  // the sheet's name
    f->LCartoucheTex.Add(t);
    f->Nom = QStringLiteral("Commande");

    c->Btn_Print();  // no dialog installed
    EXPECT_EQ(t->Text[0], f->Nom);

    t->Text[0] = QStringLiteral("vieux");
    std::vector<TChild*> appels;
    QString vu;
    TGardeService<void(TChild&)> dialogue(ServiceDialogueImprimer(), [&](TChild& w) {
        appels.push_back(&w);
        vu = t->Text[0];
    });
    c->Btn_Print();
    EXPECT_EQ(appels, std::vector<TChild*>{c.get()});
    EXPECT_EQ(vu, u"Commande");
}
