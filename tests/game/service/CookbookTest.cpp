// The recipe book: which gathered ingredients may still become a recipe,
// when they complete one, and what the compound is called.
#include "tests/game/service/KitchenTestSupport.h"

#include "game/service/Cookbook.h"

namespace {

using KitchenTesting::KitchenFixture;
using Names = Cookbook::Names;

// AB: A and B in any order; ABC: A, B, C in this order; FREE: "ordered"
// given without a value, so unordered; the second AB is a duplicate whose
// ingredient Z must not count.
constexpr const char* kBook = R"(<Node id="cookbook0"><Vector id="productingredients">
    <Product name="AB" ordered="false"><Vector id="ingredients"><I name="A"/><I name="B"/></Vector></Product>
    <Product name="ABC"><Vector id="ingredients"><I name="A"/><I name="B"/><I name="C"/></Vector></Product>
    <Product name="FREE" ordered=""><Vector id="ingredients"><I name="D"/><I name="E"/></Vector></Product>
    <Product name="AB"><Vector id="ingredients"><I name="Z"/></Vector></Product>
    <Product><Vector id="ingredients"><I name="Y"/></Vector></Product>
    <Product name="EMPTY"/>
    <Product name="NOPE"><Vector id="ingredients"><I/><I name=""/></Vector></Product>
</Vector></Node>)";

class CookbookTest : public KitchenFixture {
protected:
    void SetUp() override
    {
        // The node must be defined before the book is made, because the constructor reads it. The
        // log lines about bad entries are therefore already written when a test body starts.
        KitchenFixture::SetUp();
        Define(kBook);
        book = boost::make_shared<Cookbook>("cookbook0");
    }

    // The recipes found and whether exactly one is complete with the names.
    std::string Found(const Names& names) const
    {
        // Turns a search into one comparable text. For A, B both AB and ABC still fit, giving
        // "AB,ABC" and no "complete", though AB has all it needs. For A, A the second A rules out
        // ABC, so AB is left alone and its 2 ingredients equal the 2 names: "AB complete".
        Names candidates;
        book->FindRecipes(names, candidates);
        std::string text;
        for (const std::string& name : candidates)
            text += (text.empty() ? "" : ",") + name;
        // The size is tested first, so front() is not called on an empty list.
        if (candidates.size() == 1 && book->GetNumIngredients(candidates.front()) == static_cast<int>(names.size()))
            text += " complete";
        return text;
    }

    boost::shared_ptr<Cookbook> book;
};

// The label becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores. The expected text is compared by content, since Found returns a std::string.
struct RecipeCase {
    const char* label;
    Names names;
    const char* found;
};

// The fixture brings the test base class and the book; the interface adds only GetParam().
class RecipesFound : public CookbookTest, public ::testing::WithParamInterface<RecipeCase> { };

TEST_P(RecipesFound, GatheredNamesMatchRecipes)
{
    EXPECT_EQ(Found(GetParam().names), GetParam().found);
}

// Order matters even between the same letters: B rules out ABC, which starts with A, so B, A
// completes AB, while A, B leaves ABC open.
INSTANTIATE_TEST_SUITE_P(Cookbook, RecipesFound,
    ::testing::Values(RecipeCase { "NothingGatheredFindsNothing", {}, "" },
        RecipeCase { "AStartsBothRecipesWithIt", { "A" }, "AB,ABC" },
        RecipeCase { "UnorderedTakesTheSecondFirst", { "B" }, "AB" },
        RecipeCase { "UnorderedBThenAIsComplete", { "B", "A" }, "AB complete" },
        RecipeCase { "OrderedAThenBIsNotCompleteYet", { "A", "B" }, "AB,ABC" },
        RecipeCase { "OrderedInItsOrderIsComplete", { "A", "B", "C" }, "ABC complete" },
        RecipeCase { "OrderedRejectsAThenC", { "A", "C" }, "" }, RecipeCase { "OrderedCannotStartWithC", { "C" }, "" },
        RecipeCase { "ContainmentIgnoresRepeats", { "A", "A" }, "AB complete" },
        RecipeCase { "AnEmptyOrderedCountsFalse", { "E", "D" }, "FREE complete" },
        RecipeCase { "ADuplicatesIngredientIsNone", { "Z" }, "" }),
    [](const ::testing::TestParamInfo<RecipeCase>& info) { return std::string(info.param.label); });

TEST_F(CookbookTest, TheFirstEntryOfANameWinsAndBadEntriesAreSkippedWithALogLine)
{
    // Two is the count of the first AB; the second would give one. Z stands only in that duplicate
    // and Y only in the nameless product, so neither may be known as an ingredient.
    EXPECT_EQ(book->GetNumIngredients("AB"), 2);
    EXPECT_FALSE(book->IsIngredientName("Z"));
    EXPECT_FALSE(book->IsIngredientName("Y"));
    EXPECT_FALSE(book->IsCompoundName("EMPTY"));
    EXPECT_FALSE(book->IsCompoundName("NOPE"));
    EXPECT_TRUE(book->IsCompoundName("FREE"));
    EXPECT_TRUE(book->IsIngredientName("C"));
    // Each reason belongs to an entry of kBook: the second AB, the product without a name, EMPTY,
    // and the two ingredients of NOPE, one lacking the attribute and one with an empty value.
    for (const char* why :
        { "a duplicate entry detected", "a product needs to be named", "a product needs 1 or more ingredients",
            "an ingredient needs to be named", "an ingredient name cannot be empty" })
        EXPECT_TRUE(LogContains(why)) << why;
}

TEST_F(CookbookTest, ACompoundIsNamedAfterItsIngredientsInTheOrderGathered)
{
    Define(R"(<Node id="cookbook1"><Vector id="productingredients">
        <Product name="STEW" ordered="false"><Vector id="ingredients"><I name="MEAT"/><I name="MEAT_READY"/></Vector></Product>
    </Vector></Node>)");
    const Cookbook stew("cookbook1");
    std::string name = "unchanged";
    // The name is joined from what was gathered, not taken from the recipe: the result is not
    // STEW, and the repeated MEAT appears twice although the recipe lists it once.
    EXPECT_TRUE(stew.GetRecipeName({ "MEAT", "MEAT", "MEAT_READY" }, name));
    EXPECT_EQ(name, "MEAT_MEAT_MEAT_READY");
    EXPECT_TRUE(book->GetRecipeName({ "B", "A" }, name));
    EXPECT_EQ(name, "B_A");
    // One name is its own, recipe or not.
    EXPECT_TRUE(book->GetRecipeName({ "MEAT" }, name));
    EXPECT_EQ(name, "MEAT");
    name = "unchanged";
    // On failure the output string is left as it was, which is why it is reset beforehand and
    // checked only after both refusals.
    EXPECT_FALSE(book->GetRecipeName({ "A", "C" }, name));
    EXPECT_FALSE(book->GetRecipeName({}, name));
    EXPECT_EQ(name, "unchanged");
}

TEST_F(CookbookTest, AProductMayStartARecipeOnlyAsItsFirstOrderedIngredient)
{
    const Qor2::SmartPtr<Product> a(new Product("A"));
    const Qor2::SmartPtr<Product> c(new Product("C"));
    int32_t count = 0;
    // The count is the number of recipes still possible: A can begin both AB and ABC.
    EXPECT_TRUE(book->CanAddProduct(a.Get(), {}, count));
    EXPECT_EQ(count, 2);
    // C belongs to ABC but is its third ingredient, so it is refused at the start and accepted
    // after A and B. IsIngredient ignores that position.
    EXPECT_FALSE(book->CanAddProduct(c.Get(), {}));
    EXPECT_TRUE(book->CanAddProduct(c.Get(), { "A", "B" }));
    EXPECT_FALSE(book->CanAddProduct(nullptr, {}));
    EXPECT_TRUE(book->IsIngredient(c.Get()));
    EXPECT_FALSE(book->IsCompound(c.Get()));
}

TEST_F(CookbookTest, AMissingNodeGivesAnEmptyBook)
{
    // A missing node is logged by its name and does not stop construction. A is known to the
    // fixture's own book, so the refusal here shows that the two books do not share entries.
    const Cookbook none("cookbook7");
    EXPECT_EQ(none.FindRecipes({ "A" }), 0);
    EXPECT_FALSE(none.IsIngredientName("A"));
    EXPECT_TRUE(LogContains("cookbook7"));
}

} // namespace
