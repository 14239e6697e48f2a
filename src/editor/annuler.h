#pragma once

#include <QString>
#include <array>
#include <memory>

class TChild;
class TSchema;

/// The undo stack of an editor window: whole copies of the document taken
/// before each change, newest first, each with its label ("Annuler: " and the
/// operation's name). It keeps up to NbNiveau + 1 copies and owns them.
class TAnnuler
{
public:
    /// An empty stack of the given depth (a depth outside 5..15 gives 5).
    explicit TAnnuler(int ANbNiveau);
    ~TAnnuler();
    TAnnuler(const TAnnuler&) = delete;
    TAnnuler& operator=(const TAnnuler&) = delete;

    static constexpr int NbSlots = 16;

    int NbNiveau() const { return FNbNiveau; }
    /// A value outside 5..15 gives 5.
    void SetNbNiveau(int ANbNiveau);
    /// Pushes a copy with its operation's name; the oldest copy beyond the
    /// depth is freed.
    void SauverActuel(std::unique_ptr<TSchema> AOb, const QString& AOp);
    /// Slot 0 holds a copy.
    bool Valide() const;
    /// The label of slot 0 ("Annuler: " + name); empty without a copy.
    QString Legende() const;
    /// Hands the newest copy to the caller and drops its slot.
    std::unique_ptr<TSchema> Annuler();
    /// Frees the newest copy and drops its slot.
    void AnnulerDernier();
    /// The copy of a slot (null when empty or outside 0..15).
    const TSchema* Copie(int ASlot) const;

private:
    struct T1Annuler
    {
        std::unique_ptr<TSchema> Ob;
        QString Op;
    };
    int FNbNiveau = 5;
    std::array<T1Annuler, NbSlots> Old;
};

/// One undo step around a change that can fail after its snapshot. Made, it
/// takes the snapshot (TChild::Sauver); the change calls Confirmer() once it
/// has succeeded. When it goes unconfirmed (an error raised, an early
/// return), the step is dropped and, unless made with AAbandonSeul, the
/// document is put back as the snapshot holds it, with the modified mark it
/// had: a failed change leaves neither a changed document nor an empty undo
/// step. Nothing is undone when a newer step was taken meanwhile.
///
/// AAbandonSeul suits a change that fails before touching the document and
/// whose caller keeps pointers into it (a dialog left open): the document
/// object stays the same.
class TEtapeAnnulation
{
public:
    TEtapeAnnulation(TChild& AChild, const QString& AOp, bool AAbandonSeul = false);
    ~TEtapeAnnulation();
    TEtapeAnnulation(const TEtapeAnnulation&) = delete;
    TEtapeAnnulation& operator=(const TEtapeAnnulation&) = delete;

    /// The change succeeded: the step stays.
    void Confirmer() { FConfirmee = true; }

private:
    TChild& FChild;
    const TSchema* FCopie = nullptr;
    bool FDirty = false;
    bool FAbandonSeul = false;
    bool FConfirmee = false;
};
