// The data check on small hand-made networks, compared by its whole report.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "apps/draftor/check/kdatacheck.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdata.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"

namespace {

// A rule that only links: its product, its inputs and its values.
class LinkRule : public KSource {
public:
    // Sources are registered in the order given. dest may be null, which the tests use for a rule
    // with no product.
    LinkRule(KObject* dest, std::initializer_list<KObject*> sources) : KSource(dest) {
        for (KObject* source : sources) {
            AddSrc(source);
        }
    }
    long GetSourceID() const override { return 9002; }
    // Validation and both build steps always report success, so the check sees only the links and
    // attached values, never geometry.
    int IsValidate() const override { return 1; }
    int Create() override { return 1; }
    int CreateData() override { return 1; }
    void Draw(KDC*) const override {}
};

// Each test works on the member layer's data frame. Tests that loop swap in a fresh layer so the
// helpers fill an empty frame each round.
class DataCheck : public testing::Test {
protected:
    KFrame& Data() { return *layer.GetDataFrame(); }
    // Every point sits at the origin; position plays no part, only membership in the frame and the
    // rules that link points.
    KPoint* Point() {
        auto* point = new KPoint(0, 0);
        Data().AddPoint(point);
        return point;
    }
    // The rule joins the frame's source list at once, so list order equals the order of Rule
    // calls, which the order checks examine.
    LinkRule* Rule(KObject* dest, std::initializer_list<KObject*> sources = {}) {
        auto* rule = new LinkRule(dest, sources);
        Data().AddSource(rule);
        return rule;
    }
    // The measurement's name, such as L, is the whole name that formulas are matched against.
    KMeasureData* Measure(const std::string& name) {
        auto* measure = new KMeasureData(name, kDataLength);
        Data().AddMeasureData(measure);
        return measure;
    }
    // A value of the rule with the formula text; the frame owns it.
    void Reads(KSource* rule, const std::string& formula) {
        auto* value = new KData("长度", kDataLength);
        value->SetData(formula);
        Data().AddData(value);
        rule->AddData(value);
    }
    // Gives the whole report text; a null layer gives the empty string, as the first test shows.
    std::string Report() { return KDataCheck::Report(&layer); }

    KLayer layer;
};

// Ten spaces: the padding that the expected report puts after each error line.
const std::string kBlanks(10, ' ');

}  // namespace

TEST_F(DataCheck, AConsistentLayerPasses) {
    KPoint* a = Point();
    KPoint* b = Point();
    // b's rule reads a, which no rule makes; that alone is not an error.
    Rule(b, {a});
    Point();  // no rule: skipped
    EXPECT_EQ(Report(), "检查成功!");
    EXPECT_EQ(KDataCheck::Report(nullptr), "");
}

TEST_F(DataCheck, RulesMakingOneObjectOverlapOncePerPair) {
    // Rules with no product overlap one another too, after each one's
    // reference error.
    for (const bool withProduct : {true, false}) {
        for (const int makers : {2, 3}) {
            KLayer fresh;
            // Swapping in an empty layer clears the frame each round; the old objects leave with
            // fresh at the end of the iteration.
            layer.Swap(fresh);
            KPoint* a = Point();
            KPoint* b = Point();
            for (int i = 0; i < makers; ++i) {
                // All rules read a. With withProduct they all make b; otherwise none of them has a
                // product.
                Rule(withProduct ? b : nullptr, {a});
            }
            KDataCheck check(&layer);
            EXPECT_FALSE(check.CheckObjectsAndRules());
            std::vector<std::string> expected;
            // The i-th rule adds its reference error first when it lacks a product, then one
            // overlap per earlier rule. For example, 3 makers give 0+1+2 = 3 overlaps.
            for (int i = 0; i < makers; ++i) {
                if (!withProduct) {
                    expected.push_back(KDataCheck::kReferenceError);
                }
                expected.insert(expected.end(), static_cast<size_t>(i), KDataCheck::kOverlapError);
            }
            std::vector<std::string> found;
            for (int i = 0; i < check.GetErrorCount(); ++i) {
                found.push_back(check.GetAtError(i).text);
                // None of these errors is marked repaired.
                EXPECT_EQ(check.GetAtError(i).repaired, 0);
            }
            EXPECT_EQ(found, expected) << makers << withProduct;
        }
    }
}

TEST_F(DataCheck, MissingProductsAndForeignRules) {
    KPoint* a = Point();
    Rule(nullptr, {a});               // no product
    // outside is a stack object the frame never holds, and foreign is never added to the source
    // list, so the frame frees neither.
    KPoint outside(1, 1);
    Rule(&outside, {a});              // a product not in the frame
    LinkRule foreign(Point(), {a});   // a rule not in the frame
    // The report starts with a newline, then one object error and two reference errors. Each error
    // is followed by ten blanks, and the errors are joined by newlines.
    EXPECT_EQ(Report(), "\n" + std::string(KDataCheck::kObjectError) + kBlanks + "\n" +
                            KDataCheck::kReferenceError + kBlanks + "\n" +
                            KDataCheck::kReferenceError + kBlanks);
}

TEST_F(DataCheck, AncestorFormulasReadingAMeasurementByWholeName) {
    // Only formulas reading L as a whole name are reported. L2 and WL contain the letter but are
    // other names, and 12 reads nothing.
    const struct {
        const char* formula;
        bool reported;
    } cases[] = {{"L2+1", false}, {"L+1", true}, {"WL+1", false}, {"L2+L", true}, {"12", false}};
    for (const auto& c : cases) {
        KLayer fresh;
        layer.Swap(fresh);
        KPoint* a = Point();
        KPoint* b = Point();
        LinkRule* makesB = Rule(b, {a});
        Reads(makesB, c.formula);
        // L is made from b, so the rule making b is an ancestor of L. That rule's formula reading
        // L is the reference under test.
        KMeasureData* l = Measure("L");
        Rule(l, {b});
        const std::string expected =
            c.reported ? "测量数据错误<可修复>: 测量数据<L>被数据<" + std::string(c.formula) +
                             ">引用错误\n"
                       : "检查成功!";
        EXPECT_EQ(Report(), expected) << c.formula;
    }
}

// The formula object sits between a and the measurement. Its rule reads L+1, yet the report still
// passes.
TEST_F(DataCheck, FormulaObjectsAmongTheAncestorsAreNotAsked) {
    KPoint* a = Point();
    auto* formula = new KFormula();
    Data().AddFormua(formula);
    LinkRule* makesFormula = Rule(formula, {a});
    Reads(makesFormula, "L+1");
    Rule(Measure("L"), {formula});
    EXPECT_EQ(Report(), "检查成功!");
}

TEST_F(DataCheck, RulesBeforeTheirAncestorsBreakTheOrder) {
    KPoint* a = Point();
    KPoint* b = Point();
    KPoint* c = Point();
    // c's rule stands before b's, which it reads.
    Rule(c, {b});
    Rule(b, {a});
    KDataCheck check(&layer);
    // Only the rule order is broken here, since no measurement is involved.
    EXPECT_TRUE(check.IsRuleOrderBroken());
    EXPECT_FALSE(check.IsMeasureOrderBroken());
    EXPECT_EQ(Report(), "\n层数据需要重建,或数据发生错误");

    // A measurement's rule before an ancestor: the measurement message wins.
    KLayer fresh;
    layer.Swap(fresh);
    KPoint* p = Point();
    KPoint* q = Point();
    KMeasureData* m = Measure("M");
    Rule(m, {q});
    Rule(q, {p});
    // check still points at layer, whose contents the swap replaced. Here M's rule is listed
    // before q's rule, which it depends on.
    EXPECT_TRUE(check.IsMeasureOrderBroken());
    EXPECT_EQ(Report(), "\n测量数据需要重建,或数据发生错误!");
}

namespace {

// The order checks follow ancestry through rules outside the frame's list and
// around cycles, as a walk over each rule's ancestors does.
TEST_F(DataCheck, RuleOrderAcrossForeignRulesCyclesAndLongChains) {
    // Foreign rules are owned here, not by the frame, and live until the test ends.
    std::vector<std::unique_ptr<LinkRule>> foreign;
    // A point with a rule of its own, then `links` points each made from the
    // one before, in order; the last point.
    const auto chain = [this](int links) {
        // The chain's first point gets a rule with no inputs, so every point in the chain is made
        // by a listed rule.
        KPoint* previous = Point();
        Rule(previous);
        for (int i = 0; i < links; ++i) {
            KPoint* next = Point();
            Rule(next, {previous});
            previous = next;
        }
        return previous;
    };
    const struct {
        const char* shape;
        std::function<void()> build;
        bool broken;
    } cases[] = {
        {"diamond in order",
         [&] {
             KPoint* a = Point();
             KPoint* b = Point();
             KPoint* c = Point();
             Rule(a);
             Rule(b, {a});
             Rule(c, {a});
             // This rule reads b and c, both made by rules listed earlier, so shared ancestry
             // alone breaks nothing.
             Rule(Point(), {b, c});
         },
         false},
        {"a listed ancestor behind a rule outside the list",
         [&] {
             // The listed rule reads x, whose foreign rule reads b. b's rule is listed only
             // afterwards, so the order breaks through the foreign link.
             KPoint* b = Point();
             KPoint* x = Point();
             Rule(Point(), {x});
             foreign.push_back(std::make_unique<LinkRule>(x, std::initializer_list<KObject*>{b}));
             Rule(b);
         },
         true},
        {"the same, the ancestor listed first",
         [&] {
             KPoint* b = Point();
             KPoint* x = Point();
             Rule(b);
             foreign.push_back(std::make_unique<LinkRule>(x, std::initializer_list<KObject*>{b}));
             Rule(Point(), {x});
         },
         false},
        {"a rule reading its own product",
         [&] {
             // A rule whose input is its own product counts as broken.
             KPoint* a = Point();
             Rule(a, {a});
         },
         true},
        {"two rules reading each other's products",
         [&] {
             KPoint* a = Point();
             KPoint* b = Point();
             Rule(a, {b});
             Rule(b, {a});
         },
         true},
        {"a chain of 5,000 in order", [&] { chain(5000); }, false},
        {"a chain of 5,000 whose last link is listed first",
         [&] {
             // last's rule is listed first and reads first. first's own rule comes after all 5,001
             // chain rules and reads the chain's end, so the walk must cover the whole chain.
             KPoint* first = Point();
             KPoint* last = Point();
             Rule(last, {first});  // first's rule comes at the end
             Rule(first, {chain(5000)});
         },
         true},
    };
    for (const auto& c : cases) {
        KLayer fresh;
        layer.Swap(fresh);
        c.build();
        // A new check is built for each case, after the layer has been filled.
        KDataCheck check(&layer);
        EXPECT_EQ(check.IsRuleOrderBroken(), c.broken) << c.shape;
    }
}

// A measurement read by a rule it stands on through a cycle is reported; one
// read only by rules made after it is not.
TEST_F(DataCheck, MeasurementReadersAroundACycleAndDownstream) {
    // b and c are made from each other, so each is an ancestor of the other. c's rule reads L
    // while L is made from b, which puts that reader upstream of L through the cycle.
    KPoint* b = Point();
    KPoint* c = Point();
    Rule(b, {c});
    LinkRule* makesC = Rule(c, {b});
    Reads(makesC, "L*2");
    Rule(Measure("L"), {b});
    // M is read only by a rule listed after it, made from c, so M is not reported.
    Rule(Measure("M"), {b});
    Reads(Rule(Point(), {c}), "M+1");
    std::vector<KSource*> rules;
    std::vector<KData*> values;
    KDataCheck check(&layer);
    // Returns false and fills both out-vectors, one reported rule here.
    EXPECT_FALSE(check.CheckMeasureReferences(rules, values));
    ASSERT_EQ(rules.size(), 1u);
    // The reported rule is the one making L; the value paired with it is c's formula that reads L.
    EXPECT_EQ(static_cast<const KMeasureData*>(rules[0]->GetAtDest(0))->GetData().GetDataName(),
              "L");
    EXPECT_EQ(values[0]->GetData(), "L*2");
}

}  // namespace
