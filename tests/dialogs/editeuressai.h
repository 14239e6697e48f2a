#pragma once

#include "dialogs/editeurschema.h"
#include "schematic/listesschema.h"
#include "schematic/schema.h"

#include <QStringList>
#include <memory>
#include <vector>

/// The editor window as the dialogs see it, over a document of the test: each
/// snapshot is a whole copy kept with its name, restoring copies the last one
/// back into the same document object (as an undo would leave it) and drops
/// it; the calls are counted.
class TEditeurEssai final : public IEditeurSchema
{
public:
    explicit TEditeurEssai(TSchema& ASch) : Sch(ASch) {}

    TSchema& Sch;
    QStringList Operations;
    std::vector<std::unique_ptr<TSchema>> Copies;
    int Restaurations = 0;
    int Oublis = 0;

    void Sauver(const QString& AOperation) override
    {
        Operations << AOperation;
        auto copie = std::make_unique<TSchema>();
        Sch.DupliquerDans(*copie);
        Copies.push_back(std::move(copie));
    }

    void RestaurerSauvegarde() override
    {
        ++Restaurations;
        Annuler();
    }

    void OublierReferences() override { ++Oublis; }

    /// The undo of the last snapshot: the document becomes that copy again.
    void Annuler()
    {
        if (Copies.empty())
            return;
        PourChaqueListeSch([this](const auto& liste) { liste.Dans(Sch).Vider(); });
        Copies.back()->DupliquerDans(Sch);
        Copies.pop_back();
        Operations.removeLast();
    }
};
