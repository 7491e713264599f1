// The interface event dispatcher: order, duplicates, removal, changes made while a
// notification runs, callback equality and typed payloads.
#include "events/GUIEventDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace turnery {
namespace {

using Journal = std::vector<std::string>;

/// A listener that writes its name and what it saw into a shared journal.
class Listener {
  public:
    // The journal is kept as a pointer and not copied, so several listeners write into one list
    // and their order across listeners can be compared. It must outlive the listener.
    Listener(std::string name, Journal& journal) : name_(std::move(name)), journal_(&journal) {}

    // An empty payload leaves the bare name. A float adds six decimals, as std::to_string prints
    // it: 0.5f seen by "B" gives "B:0.500000". Holds is asked before Get because Get throws when
    // the type does not match.
    void OnEvent(const GUIEventPayload& payload) {
        std::string entry = name_;
        if (payload.Holds<float>()) entry += ":" + std::to_string(payload.Get<float>());
        if (payload.Holds<int>()) entry += ":" + std::to_string(payload.Get<int>());
        journal_->push_back(entry);
    }
    // A second operation on the same object with its own suffix, so a test can tell which
    // operation ran and not just which listener.
    void OnOther(const GUIEventPayload&) { journal_->push_back(name_ + ".other"); }
    // Takes no payload, which Bind accepts as well as the form with one.
    void OnPlain() { journal_->push_back(name_ + ".plain"); }

    // Makes a new callback on each call. Removal still works with it, since callbacks compare by
    // object and operation. It refers to this listener, which must stay in place as long as the
    // registration is in use.
    GUIEventCallback Callback() { return GUIEventCallback::Bind<&Listener::OnEvent>(this); }

  private:
    std::string name_;
    Journal* journal_;
};

class GUIEventDispatcherTest : public ::testing::Test {
  protected:
    // The dispatcher is shared by the whole program, so registrations would outlast a test.
    // Clearing before gives an empty start whatever ran earlier; clearing after drops callbacks to
    // a and b before the fixture destroys them.
    void SetUp() override { dispatcher.ClearEvent(); }
    void TearDown() override { dispatcher.ClearEvent(); }

    GUIEventDispatcher& dispatcher = GUIEventDispatcher::Instance();
    // Declared ahead of a and b, which keep its address, so it is built before them and destroyed
    // after them.
    Journal journal;
    Listener a{"A", journal};
    Listener b{"B", journal};
};

TEST_F(GUIEventDispatcherTest, InstanceIsOneDispatcherForTheProgram) {
    EXPECT_EQ(&GUIEventDispatcher::Instance(), &GUIEventDispatcher::Instance());
}

TEST_F(GUIEventDispatcherTest, NotifyWithoutListenersDoesNothing) {
    // Two situations without a receiver: first no list exists at all, then a list exists but for
    // another event. Notifying must not create an entry for its id either.
    dispatcher.NotifyEvent(GUIEventID::UpdateMoney, 100);
    EXPECT_FALSE(dispatcher.HasEntry(GUIEventID::UpdateMoney));
    dispatcher.RegisterEvent(GUIEventID::StartLevel, a.Callback());
    dispatcher.NotifyEvent(GUIEventID::UpdateMoney, 100);
    EXPECT_TRUE(journal.empty());
}

TEST_F(GUIEventDispatcherTest, CallsInRegistrationOrderWithTheSamePayloadOnlyForItsEvent) {
    // B goes in before A, so the expected order can come only from registration, not from names or
    // from the order of the fixture's members. The ExitTurning listener would add "A.other" if
    // lists of different events were mixed.
    dispatcher.RegisterEvent(GUIEventID::EnterTurning, b.Callback());
    dispatcher.RegisterEvent(GUIEventID::EnterTurning, a.Callback());
    dispatcher.RegisterEvent(GUIEventID::ExitTurning,
                             GUIEventCallback::Bind<&Listener::OnOther>(&a));
    dispatcher.NotifyEvent(GUIEventID::EnterTurning, 0.5f);
    EXPECT_EQ(journal, (Journal{"B:0.500000", "A:0.500000"}));
}

TEST_F(GUIEventDispatcherTest, DuplicatesAreCalledOncePerRegistrationAndRemovedOneAtATime) {
    dispatcher.RegisterEvent(GUIEventID::ExitTurning, a.Callback());
    dispatcher.RegisterEvent(GUIEventID::ExitTurning, a.Callback());
    dispatcher.NotifyEvent(GUIEventID::ExitTurning);
    EXPECT_EQ(journal, (Journal{"A", "A"}));

    journal.clear();
    dispatcher.RemoveEvent(GUIEventID::ExitTurning, a.Callback());  // made afresh: still equal
    // Two registrations less one removal leave one call. A removal that took every equal callback
    // would leave the journal empty.
    dispatcher.NotifyEvent(GUIEventID::ExitTurning);
    EXPECT_EQ(journal, (Journal{"A"}));
}

TEST_F(GUIEventDispatcherTest, RemoveTakesTheLastEqualRegistration) {
    // A, B, A: removing A leaves A, B, not B, A.
    dispatcher.RegisterEvent(GUIEventID::StartLevel, a.Callback());
    dispatcher.RegisterEvent(GUIEventID::StartLevel, b.Callback());
    dispatcher.RegisterEvent(GUIEventID::StartLevel, a.Callback());
    dispatcher.RemoveEvent(GUIEventID::StartLevel, a.Callback());
    dispatcher.NotifyEvent(GUIEventID::StartLevel);
    // The two A registrations are equal, so the order of the journal is the only sign of which one
    // was removed: dropping the first would give B, A.
    EXPECT_EQ(journal, (Journal{"A", "B"}));
}

TEST_F(GUIEventDispatcherTest, RemovingWhatIsNotRegisteredChangesNothing) {
    dispatcher.RegisterEvent(GUIEventID::StartLevel, a.Callback());
    // Same object, other operation; same operation, other object; an id without a list.
    dispatcher.RemoveEvent(GUIEventID::StartLevel, GUIEventCallback::Bind<&Listener::OnOther>(&a));
    // Matching by object alone would already have dropped A in the call before; matching by
    // operation alone would drop it here, as A and B share OnEvent.
    dispatcher.RemoveEvent(GUIEventID::StartLevel, b.Callback());
    dispatcher.RemoveEvent(GUIEventID::LetTryAgain, a.Callback());
    dispatcher.NotifyEvent(GUIEventID::StartLevel);
    EXPECT_EQ(journal, (Journal{"A"}));
    // Removing under an id without a list must not leave an empty list behind.
    EXPECT_FALSE(dispatcher.HasEntry(GUIEventID::LetTryAgain));
}

TEST_F(GUIEventDispatcherTest, RemovingTheOnlyCallbackRemovesTheEntryAndANewListStartsLater) {
    dispatcher.RegisterEvent(GUIEventID::LetTryAgain, a.Callback());
    dispatcher.RemoveEvent(GUIEventID::LetTryAgain, a.Callback());
    // The entry goes together with its last callback, so HasEntry turns false instead of reporting
    // an empty list.
    EXPECT_FALSE(dispatcher.HasEntry(GUIEventID::LetTryAgain));
    dispatcher.RegisterEvent(GUIEventID::LetTryAgain, b.Callback());
    dispatcher.NotifyEvent(GUIEventID::LetTryAgain);
    EXPECT_EQ(journal, (Journal{"B"}));
}

TEST_F(GUIEventDispatcherTest, RegisteringNoneLeavesAnEmptyEntryThatNotifiesNobody) {
    // A default-made callback is empty. Registering it creates the entry but adds nothing to it,
    // so HasEntry and CallbackCount disagree here: an entry with zero callbacks. Notifying has to
    // cope with that state.
    dispatcher.RegisterEvent(GUIEventID::CanRestartOrGoNext, GUIEventCallback());
    EXPECT_TRUE(dispatcher.HasEntry(GUIEventID::CanRestartOrGoNext));
    EXPECT_EQ(dispatcher.CallbackCount(GUIEventID::CanRestartOrGoNext), 0u);
    dispatcher.NotifyEvent(GUIEventID::CanRestartOrGoNext);
    EXPECT_TRUE(journal.empty());
}

TEST_F(GUIEventDispatcherTest, ClearRemovesEveryonesRegistrations) {
    dispatcher.RegisterEvent(GUIEventID::StartLevel, a.Callback());
    dispatcher.RegisterEvent(GUIEventID::UpdateMoney, b.Callback());
    // Clearing takes neither an id nor an owner: A's and B's lists for two different events both
    // go, entries included.
    dispatcher.ClearEvent();
    dispatcher.NotifyEvent(GUIEventID::StartLevel);
    dispatcher.NotifyEvent(GUIEventID::UpdateMoney, 5);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(dispatcher.HasEntry(GUIEventID::StartLevel));
}

// Changes made by a callback while its event is being notified count from the next
// notification on: each case runs a notification, then a second one.
struct MidNotificationCase {
    // Becomes part of the test's name through the generator at the end of the suite, so it must be
    // unique and made of characters GoogleTest allows there, without spaces.
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing; what they act on
    // arrives as arguments. `self` is the listener making the change, `other` the one registered
    // after it.
    void (*change)(GUIEventDispatcher&, Listener& self, Listener& other);
    // Expected entries of the notification during which the change is made.
    Journal first;
    Journal second;
};

// Joins the fixture's dispatcher, journal and listeners with GetParam.
class MidNotificationTest : public GUIEventDispatcherTest,
                            public ::testing::WithParamInterface<MidNotificationCase> {};

TEST_P(MidNotificationTest, ListIsTakenAsItStoodWhenNotifyBegan) {
    const MidNotificationCase& c = GetParam();
    // The first listener makes its change on its first call only; the second one just notes.
    struct Changer {
        // A local struct cannot reach the test's local variables, so the case, the dispatcher and
        // both listeners are handed in as pointers.
        const MidNotificationCase* c;
        GUIEventDispatcher* d;
        Listener* self;
        Listener* other;
        bool done = false;
        void OnEvent(const GUIEventPayload& payload) {
            // Noted before the change, so "A" is in the journal whatever the change does to the
            // list.
            self->OnEvent(payload);
            if (done) return;
            // Without this flag the second notification would make the change again, and
            // RegisterAnother would add one more callback each time.
            done = true;
            c->change(*d, *self, *other);
        }
    };
    Changer changer{&c, &dispatcher, &a, &b};
    // Changer stands in for A: it writes "A" through a.OnEvent and is registered first, so B is
    // still waiting when the change is made.
    dispatcher.RegisterEvent(GUIEventID::EnterTurning,
                             GUIEventCallback::Bind<&Changer::OnEvent>(&changer));
    dispatcher.RegisterEvent(GUIEventID::EnterTurning, b.Callback());

    // With RemoveTheNextOne, B is removed while A is being called, yet this round still gives A,
    // B; the next gives A alone. With ClearEverything this round is also A, B and the next is
    // empty.
    dispatcher.NotifyEvent(GUIEventID::EnterTurning);
    EXPECT_EQ(journal, c.first);
    journal.clear();
    dispatcher.NotifyEvent(GUIEventID::EnterTurning);
    EXPECT_EQ(journal, c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Dispatcher, MidNotificationTest,
    ::testing::Values(
        MidNotificationCase{"RegisterAnother",
                            [](GUIEventDispatcher& d, Listener&, Listener& other) {
                                // Binds OnPlain and not OnEvent, so the added call shows as
                                // "B.plain" and cannot be taken for B's first registration.
                                d.RegisterEvent(GUIEventID::EnterTurning,
                                                GUIEventCallback::Bind<&Listener::OnPlain>(&other));
                            },
                            {"A", "B"},
                            {"A", "B", "B.plain"}},
        MidNotificationCase{"RemoveTheNextOne",
                            [](GUIEventDispatcher& d, Listener&, Listener& other) {
                                d.RemoveEvent(GUIEventID::EnterTurning, other.Callback());
                            },
                            {"A", "B"},
                            {"A"}},
        MidNotificationCase{"ClearEverything",
                            [](GUIEventDispatcher& d, Listener&, Listener&) { d.ClearEvent(); },
                            {"A", "B"},
                            {}}),
    [](const ::testing::TestParamInfo<MidNotificationCase>& info) { return info.param.name; });

TEST_F(GUIEventDispatcherTest, AThrowingCallbackStopsTheRestAndReachesTheSender) {
    struct Thrower {
        void OnEvent() { throw std::runtime_error("listener failed"); }
    } thrower;
    dispatcher.RegisterEvent(GUIEventID::StartLevel, a.Callback());
    // The thrower stands between A and B: "A" in the journal shows that earlier callbacks had run,
    // and the missing "B" that later ones are skipped.
    dispatcher.RegisterEvent(GUIEventID::StartLevel,
                             GUIEventCallback::Bind<&Thrower::OnEvent>(&thrower));
    dispatcher.RegisterEvent(GUIEventID::StartLevel, b.Callback());
    EXPECT_THROW(dispatcher.NotifyEvent(GUIEventID::StartLevel), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"A"}));
}

// --- Callback equality --------------------------------------------------------------------

struct Base {
    virtual ~Base() = default;
    // Handle and Other have the same signature, so a comparison that looked only at the signature
    // would take them for equal.
    void Handle(const GUIEventPayload&) {}
    void Other(const GUIEventPayload&) {}
    // Covers binding a const operation that takes no payload.
    void Watch() const {}
};
// Adds nothing to Base; it gives one object two static types through which it can be bound.
struct Derived : Base {};

void FreeListener(const GUIEventPayload&) {}
void OtherFreeListener() {}

TEST(GUIEventCallback, EqualExactlyForTheSameOperationOnTheSameObject) {
    Derived one;
    Derived two;
    Base& oneAsBase = one;
    const auto handleOne = GUIEventCallback::Bind<&Base::Handle>(&one);
    EXPECT_EQ(handleOne, GUIEventCallback::Bind<&Base::Handle>(&one));
    // Bound once through a Derived pointer and once through a Base pointer: the pointer types
    // differ but the object is the same, so the callbacks are equal.
    EXPECT_EQ(handleOne, GUIEventCallback::Bind<&Base::Handle>(&oneAsBase));
    EXPECT_NE(handleOne, GUIEventCallback::Bind<&Base::Handle>(&two));
    EXPECT_NE(handleOne, GUIEventCallback::Bind<&Base::Other>(&one));
    EXPECT_EQ(GUIEventCallback::Bind<&Base::Watch>(&one),
              GUIEventCallback::Bind<&Base::Watch>(&one));
    EXPECT_EQ(GUIEventCallback::Function<&FreeListener>(),
              GUIEventCallback::Function<&FreeListener>());
    EXPECT_NE(GUIEventCallback::Function<&FreeListener>(),
              GUIEventCallback::Function<&OtherFreeListener>());
    EXPECT_NE(handleOne, GUIEventCallback());
    // Used as a condition, an empty callback is false and a bound one true.
    EXPECT_FALSE(GUIEventCallback());
    EXPECT_TRUE(handleOne);
}

// --- Payloads -----------------------------------------------------------------------------

TEST(GUIEventPayload, KeepsItsTypeAndFailsWhenReadAsAnother) {
    const GUIEventPayload accuracy(0.75f);
    EXPECT_FLOAT_EQ(accuracy.Get<float>(), 0.75f);
    EXPECT_THROW((void)accuracy.Get<int>(), GUIEventPayload::TypeError);
    // The type must match exactly: a float is not widened to double, although the language would
    // convert it implicitly.
    EXPECT_THROW((void)accuracy.Get<double>(), GUIEventPayload::TypeError);

    const GUIEventPayload money(1250);
    EXPECT_EQ(money.Get<int>(), 1250);
    EXPECT_THROW((void)money.Get<float>(), GUIEventPayload::TypeError);

    const GUIEventPayload none;
    EXPECT_FALSE(none.HasValue());
    // Reading an empty payload throws the same error as a wrong type instead of giving a zero.
    EXPECT_THROW((void)none.Get<int>(), GUIEventPayload::TypeError);
}

TEST_F(GUIEventDispatcherTest, PayloadReachesListenersWithItsType) {
    struct MoneyWatcher {
        // Starts at a value no notification here sends, so 875 can only have come from the call.
        int seen = -1;
        // The type check happens here, inside the callback, so its error leaves through
        // NotifyEvent like any other exception a listener throws.
        void OnMoney(const GUIEventPayload& p) { seen = p.Get<int>(); }
    } watcher;
    dispatcher.RegisterEvent(GUIEventID::UpdateMoney,
                             GUIEventCallback::Bind<&MoneyWatcher::OnMoney>(&watcher));
    dispatcher.NotifyEvent(GUIEventID::UpdateMoney, 875);
    EXPECT_EQ(watcher.seen, 875);
    // A float where an int is expected is an error that reaches the sender.
    EXPECT_THROW(dispatcher.NotifyEvent(GUIEventID::UpdateMoney, 875.0f),
                 GUIEventPayload::TypeError);
}

}  // namespace
}  // namespace turnery
