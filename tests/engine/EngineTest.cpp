// The window-free test engine: content, page scoring with its tie-breaks, the order of effects,
// and the test state with the type lookup.

#include "engine/PageScoring.h"
#include "engine/Questionnaire.h"
#include "engine/TestState.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using engine::OptionStates;

namespace {

// A complete page on which the first `firstPole` pairs (in the given order of pairs) are answered
// for the first pole and the rest for the second.
OptionStates completePage(int firstPole, const std::vector<int> &pairOrder = {})
{
    // The order defaults to pairs 1 to 10, so completePage(6) answers pairs 1 to 6 for the first
    // pole and pairs 7 to 10 for the second.
    std::vector<int> order = pairOrder;
    if (order.empty())
        for (int pair = 1; pair <= 10; ++pair)
            order.push_back(pair);
    // All options start unchecked. Pair p owns options 2(p-1) and 2(p-1)+1, the even one being its
    // first pole, so completePage(6) checks 0, 2, 4, 6, 8, 10, 13, 15, 17 and 19.
    OptionStates states {};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int pair = order[i];
        // The position in the order, not the pair number, picks the pole: with order {4, 9, ...}
        // and firstPole 2, pairs 4 and 9 check indexes 6 and 16.
        const int index = 2 * (pair - 1) + (static_cast<int>(i) < firstPole ? 0 : 1);
        states[static_cast<std::size_t>(index)] = true;
    }
    return states;
}

// Records each callback with the type code at that moment, so a test can tell whether a page's
// letter was stored before the message, between the message and the move, or after the move.
class RecordingActions : public engine::PageActions
{
public:
    void showMessage(std::string_view message) override
    {
        events.push_back("message:" + std::string(message)
                         + " code:" + engine::TestState::TypeCode());
    }
    void moveOn() override { events.push_back("move code:" + engine::TestState::TypeCode()); }

    std::vector<std::string> events;
};

class EngineTest : public ::testing::Test
{
protected:
    // TestState is reached through static calls and lives on across tests, so it is cleared before
    // and after each fixture test, which keeps their order from mattering.
    void SetUp() override { engine::TestState::clear(); }
    void TearDown() override { engine::TestState::clear(); }
};

} // namespace

TEST(Questionnaire, EveryScaleHasItsPolesCaptionAndTwentyStatements)
{
    const struct
    {
        char first, second;
        const char *caption;
    } expected[] = {
        {'E', 'I', "성격유형 검사1 [E(외향) - I(내향)]"},
        {'S', 'N', "성격유형 검사2 [S(감각) - N(직관)]"},
        {'T', 'F', "성격유형 검사3 [T(사고) - F(감정)]"},
        {'J', 'P', "성격유형 검사4 [J(판단) - P(인식)]"},
    };
    for (int ordinal = 1; ordinal <= 4; ++ordinal) {
        const auto &scale = engine::scale(ordinal);
        const auto &want = expected[ordinal - 1];
        EXPECT_EQ(scale.ordinal, ordinal);
        EXPECT_EQ(scale.firstPole, want.first);
        EXPECT_EQ(scale.secondPole, want.second);
        EXPECT_EQ(scale.caption, want.caption);
        for (const auto &pair : scale.pairs) {
            EXPECT_FALSE(pair.firstPole.empty()) << "scale " << ordinal;
            EXPECT_FALSE(pair.secondPole.empty()) << "scale " << ordinal;
        }
    }
    // Only ordinals 1 to 4 exist, and any other ordinal must throw.
    EXPECT_THROW(engine::scale(0), std::out_of_range);
    EXPECT_THROW(engine::scale(5), std::out_of_range);
}

// statement takes an option index: 2 and 3 are the two poles of pair 2, 6 and 16 are the first
// poles of pairs 4 and 9, 9 is pair 5's second pole, and 19 is pair 10's second pole.
TEST(Questionnaire, StatementsThatAreEasyToGetWrong)
{
    // Scale 1, pair 2 has no closing full stop on either statement.
    EXPECT_EQ(engine::scale(1).statement(2), "나는 새로운 사람을 만나도 어색하지 않다");
    EXPECT_EQ(engine::scale(1).statement(3), "나는 모르는 사람을 만나는 일이 피곤하다");
    // Scale 2 shows the same text as the first pole of pairs 4 and 9.
    EXPECT_EQ(engine::scale(2).statement(6), "나는 구체적이다.");
    EXPECT_EQ(engine::scale(2).statement(16), "나는 구체적이다.");
    EXPECT_EQ(engine::scale(1).statement(9),
              "나는 대체로 나의 생각, 견해를 내 안에 간직하는편이다.");
    EXPECT_EQ(engine::scale(4).statement(19), "쇼핑을 갈 때 적지않고 그냥 가는 편이다.");

    // Apart from the repeated statement, no text stands twice in the questionnaire.
    std::multiset<std::string_view> all;
    // All statements of the four scales go into one multiset, so a text stored twice anywhere
    // shows a count above one.
    for (const auto &scale : engine::scales())
        for (const auto &pair : scale.pairs)
            all.insert({pair.firstPole, pair.secondPole});
    for (const auto &text : all)
        EXPECT_EQ(all.count(text), text == "나는 구체적이다." ? 2u : 1u) << text;
}

// The first-pole statement of each pair is the one a first-pole answer selects; a pair stored the
// wrong way round would score that pair for the other letter without any other sign.
TEST(Questionnaire, EachPairHoldsItsFirstPoleStatementFirst)
{
    const char *firstPole[4][10] = {
        {
            "나는 말하기를 좋아해 실수 할 때가 종종 있다.",
            "나는 새로운 사람을 만나도 어색하지 않다",
            "나는 말하면서 생각하고 대화도중 결심할때가 있다.",
            "나는 팀으로 일하는 것이 편하다.",
            "나는 나의 견해를 사람들에게 표현하기를 좋아한다.",
            "말을 할 때 제스쳐가 큰 편이다.",
            "오랜시간 혼자 일하다 보면 외롭고 지루한 편이다.",
            "일 할 때 적막한것보다는 어느정도의 소리가 도움이된다.",
            "말이 빠른편이다.",
            "나는 활동적인 편이다.",
        },
        {
            "나는 현실적이다.",
            "나는 경험으로 판단한다.",
            "나는 사실적 묘사를 잘한다.",
            "나는 구체적이다.",
            "나는 상식적이다.",
            "나는 갔던 길로 가는 것이 편하다.",
            "나는 했던 일이 편하다.",
            "나는 약도를 구체적으로 그린다.",
            "나는 구체적이다.",
            "나는 실제 경험을 좋아한다.",
        },
        {
            "나는 분석적이다.",
            "나는 객관적이다.",
            "나는 감정에 치우치지 않고 의사결정한다.",
            "나는 이성과 논리로 행동한다.",
            "나는 능력있다는 소리를 듣기 좋아한다.",
            "나는 경쟁한다.",
            "나는 직선적인 말이 편하다.",
            "나는 사건의 원인과 결과를 쉽게 파악한다.",
            "사람들이 나를 차갑다고 느끼는 편이다.",
            "나는 할말은 한다.",
        },
        {
            "나는 결정에 대해서 잘 변경하지 않는 편이다.",
            "나는 계획에 의해서 일을 처리하는 편이다.",
            "나는 계획된 여행이 편하다.",
            "나는 정리정돈을 자주 하는 편이다.",
            "나는 조직적인 분위기에 일이 잘된다.",
            "나는 계획적이고 조직적이다.",
            "나는 규범을 좋아한다.",
            "나는 일할 때 친해진다.",
            "내 책상은 정리가 잘 되어 있다.",
            "쇼핑을 갈 때 적어 가는 편이다.",
        },
    };
    for (int ordinal = 1; ordinal <= 4; ++ordinal) {
        const auto &pairs = engine::scale(ordinal).pairs;
        // pairs[k] is pair k + 1, hence the k + 1 in the failure message.
        for (std::size_t k = 0; k < pairs.size(); ++k)
            EXPECT_EQ(pairs[k].firstPole, firstPole[ordinal - 1][k])
                << "scale " << ordinal << ", pair " << k + 1;
    }
}

TEST(Questionnaire, OptionIndexesMapToPairsAndPoles)
{
    // pairOf halves the option index and adds one: 0 and 1 give pair 1, 6 gives 4, 16 gives 9 and
    // 19 gives 10. An even index is the first pole.
    EXPECT_EQ(engine::pairOf(0), 1);
    EXPECT_EQ(engine::pairOf(1), 1);
    EXPECT_EQ(engine::pairOf(6), 4);
    EXPECT_EQ(engine::pairOf(16), 9);
    EXPECT_EQ(engine::pairOf(19), 10);
    EXPECT_TRUE(engine::isFirstPole(18));
    EXPECT_FALSE(engine::isFirstPole(19));

    // An option index reads the statement of its pair and pole.
    const auto &scale = engine::scale(3);
    // Index 12 is the first pole of pair 7, which sits at pairs[6], and index 13 is that pair's
    // second pole.
    EXPECT_EQ(scale.statement(12), scale.pairs[6].firstPole);
    EXPECT_EQ(scale.statement(13), scale.pairs[6].secondPole);
}

TEST(PageScoring, LetterForEveryFirstPoleCountOnEveryScale)
{
    // First-pole answers 0..10: E needs five of ten pairs, S, T and J need six.
    const char *letters[] = {"IIIIIEEEEEE", "NNNNNNSSSSS", "FFFFFFTTTTT", "PPPPPPJJJJJ"};
    // Each row holds the first-pole message and then the second-pole one, chosen by whether the
    // expected letter equals the scale's first pole.
    const char *messages[4][2] = {
        {"첫번째는 E형입니다.", "첫번째는 I형입니다."},
        {"두번째는 S형입니다.", "두번째는 N형입니다."},
        {"세번째는 T형입니다.", "세번째는 F형입니다."},
        {"네번째는 J형입니다.", "네번째는 P형입니다."},
    };
    for (int ordinal = 1; ordinal <= 4; ++ordinal) {
        for (int count = 0; count <= 10; ++count) {
            const auto outcome = engine::scorePage(ordinal, completePage(count));
            const char want = letters[ordinal - 1][count];
            // completePage always answers all ten pairs, so every outcome must be complete.
            EXPECT_TRUE(outcome.complete);
            EXPECT_EQ(outcome.letter, want) << "scale " << ordinal << ", " << count;
            const bool first = want == engine::scale(ordinal).firstPole;
            EXPECT_EQ(outcome.message, messages[ordinal - 1][first ? 0 : 1]);
        }
    }
}

TEST(PageScoring, OnlyHowManyPairsAreAnsweredForTheFirstPoleCounts)
{
    // Six first-pole answers spread over different pairs, including both "나는 구체적이다."
    // pairs of scale 2, which count each on its own.
    const std::vector<std::vector<int>> orders = {
        {4, 9, 1, 2, 3, 5, 6, 7, 8, 10},
        {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
        {1, 3, 5, 7, 9, 2, 4, 6, 8, 10},
    };
    // Six pairs answered first in three different orders: only the count decides, with six giving
    // 'S' and five giving 'N'.
    for (const auto &order : orders) {
        EXPECT_EQ(engine::scorePage(2, completePage(6, order)).letter, 'S');
        EXPECT_EQ(engine::scorePage(2, completePage(5, order)).letter, 'N');
    }
}

TEST(PageScoring, IncompletePagesAreRefused)
{
    // Two incomplete pages: one with nothing checked, and one with nine first-pole pairs where
    // pair 10's only checked option, index 19, is cleared.
    OptionStates none {};
    OptionStates nine = completePage(9);
    nine[19] = false; // pair 10 unanswered
    for (const auto &states : {none, nine}) {
        for (int ordinal = 1; ordinal <= 4; ++ordinal) {
            const auto outcome = engine::scorePage(ordinal, states);
            EXPECT_FALSE(outcome.complete);
            EXPECT_EQ(outcome.letter, 0);
            EXPECT_EQ(outcome.message, "체크되지 않은 항목이 있습니다.");
        }
    }
}

TEST_F(EngineTest, IncompletePressShowsTheMessageAndChangesNothing)
{
    // A code already holding "ES" shows that an incomplete press leaves the stored letters alone.
    engine::TestState::setFirstLetter('E');
    engine::TestState::appendLetter('S');
    RecordingActions actions;
    OptionStates nine = completePage(9);
    // completePage(9) checked only index 0 for pair 1, so clearing both of its options leaves pair
    // 1 with neither pole.
    nine[1] = false;
    nine[0] = false; // pair 1 unanswered
    // Only the message is expected, with no move after it, and the message still sees "ES".
    engine::pressPageButton(3, nine, actions);
    EXPECT_EQ(actions.events,
              (std::vector<std::string> {"message:체크되지 않은 항목이 있습니다. code:ES"}));
    EXPECT_EQ(engine::TestState::TypeCode(), "ES");
}

TEST_F(EngineTest, MessageComesFirstThenTheCodeThenTheMove)
{
    // The counts give E (6, five needed), S (6), F (4, six needed) and J (10).
    RecordingActions actions;
    engine::pressPageButton(1, completePage(6), actions);
    engine::pressPageButton(2, completePage(6), actions);
    engine::pressPageButton(3, completePage(4), actions);
    engine::pressPageButton(4, completePage(10), actions);
    // Each message carries the code from before its page and each move the code after it, so the
    // letter is stored between showMessage and moveOn.
    EXPECT_EQ(actions.events,
              (std::vector<std::string> {
                  "message:첫번째는 E형입니다. code:",
                  "move code:E",
                  "message:두번째는 S형입니다. code:E",
                  "move code:ES",
                  "message:세번째는 F형입니다. code:ES",
                  "move code:ESF",
                  "message:네번째는 J형입니다. code:ESF",
                  "move code:ESFJ",
              }));
}

TEST_F(EngineTest, WholeRunsGiveTheirCodes)
{
    const struct
    {
        int firstPole;
        const char *code;
    } runs[] = {{10, "ESTJ"}, {6, "ESTJ"}, {5, "ENFP"}, {4, "INFP"}, {0, "INFP"}};
    // Five first-pole answers reach E's threshold but not the six the other scales need, which
    // gives ENFP; four or fewer give INFP.
    for (const auto &run : runs) {
        // The code is not cleared between runs: page 1 starting the code afresh is what keeps one
        // run from adding to the last.
        RecordingActions actions;
        for (int ordinal = 1; ordinal <= 4; ++ordinal)
            engine::pressPageButton(ordinal, completePage(run.firstPole), actions);
        EXPECT_EQ(engine::TestState::TypeCode(), run.code) << run.firstPole;
    }
}

TEST_F(EngineTest, PageOneReplacesWhateverTheCodeHeld)
{
    // Starting from a full "INTP", a page-1 press leaves just "E", not "INTPE".
    engine::TestState::setFirstLetter('I');
    for (char letter : {'N', 'T', 'P'})
        engine::TestState::appendLetter(letter);
    RecordingActions actions;
    engine::pressPageButton(1, completePage(7), actions);
    EXPECT_EQ(engine::TestState::TypeCode(), "E");
}

TEST_F(EngineTest, ResultSentenceAndStartCaption)
{
    EXPECT_EQ(engine::TestState::TypeCode(), "");
    for (char letter : {'I', 'N', 'T', 'P'})
        letter == 'I' ? engine::TestState::setFirstLetter(letter)
                      : engine::TestState::appendLetter(letter);
    EXPECT_EQ(engine::TestState::resultSentence(), "당신의 성격은 INTP형입니다");
    engine::TestState::clear();
    EXPECT_EQ(engine::TestState::TypeCode(), "");

    // startCaption appends its suffix to the name as given: an empty name leaves only the suffix,
    // and surrounding spaces stay.
    EXPECT_EQ(engine::startCaption("이름"), "이름님의 MBTI검사");
    EXPECT_EQ(engine::startCaption(""), "님의 MBTI검사");
    EXPECT_EQ(engine::startCaption("  김 "), "  김 님의 MBTI검사");
}

TEST_F(EngineTest, TypeLookupIsExactAndCaseSensitive)
{
    for (auto code : engine::kTypeCodes) {
        engine::TestState::clear();
        engine::TestState::setFirstLetter(code[0]);
        for (char letter : code.substr(1))
            engine::TestState::appendLetter(letter);
        ASSERT_TRUE(engine::TestState::typeLookup().has_value());
        EXPECT_EQ(*engine::TestState::typeLookup(), code);
    }
    // lookupTypeCode matches exactly: lower case, a space on either side, a letter too few or too
    // many, and letters from no scale all find nothing.
    for (std::string_view other : {"", "estj", "ESTJ ", " ESTJ", "EST", "ESTJX", "XXXX"}) {
        EXPECT_FALSE(engine::lookupTypeCode(other).has_value()) << '"' << other << '"';
    }
    engine::TestState::clear();
    EXPECT_FALSE(engine::TestState::typeLookup().has_value());

    // The sixteen codes are distinct and each one is a valid letter combination.
    const std::set<std::string_view> distinct(engine::kTypeCodes.begin(), engine::kTypeCodes.end());
    // Sixteen distinct codes, each with one of its scale's two letters in every place, means each
    // of the 2 x 2 x 2 x 2 combinations appears once.
    EXPECT_EQ(distinct.size(), 16u);
    for (auto code : engine::kTypeCodes) {
        EXPECT_TRUE(code[0] == 'E' || code[0] == 'I');
        EXPECT_TRUE(code[1] == 'S' || code[1] == 'N');
        EXPECT_TRUE(code[2] == 'T' || code[2] == 'F');
        EXPECT_TRUE(code[3] == 'J' || code[3] == 'P');
    }
}
