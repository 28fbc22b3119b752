/*
 * Runs the same pull-graph checks against two filter families, QBX and ATK. A typed test suite is
 * given one small traits struct per family, naming its base filter, pipeline sink and index type.
 * LoggingFilter derives from a family's base and appends one line per prepareOutputs,
 * prepareProcess and processImpl call to a log the fixture owns, so a test can read back the order
 * and sizes of the steps as strings. A test wires filters with setInputPort, registers the last
 * ones with the sink through addFilter, and drives a pass with the sink's processImpl. Plain tests
 * then pin down where the families differ: QBX accepts any connection unchecked, while ATK throws
 * RuntimeError with fixed messages.
 */
#include <gtest/gtest.h>

#include "dsp/ATKBaseFilter.h"
#include "dsp/QBXBaseFilter.h"

#include <string>
#include <vector>

namespace
{
// QBX indexes ports and sizes with int; the typed tests only need these three aliases to agree
// with what LoggingFilter and the fixture use.
struct QBXFamily
{
    using Base = QBX::QBXBaseFilter;
    using Sink = QBX::PipelineGlobalSinkFilter;
    using Index = int;
};

// ATK uses 64-bit indices, so for this family LoggingFilter's constructor and overrides take
// std::int64_t.
struct ATKFamily
{
    using Base = ATK::BaseFilter;
    using Sink = ATK::PipelineGlobalSinkFilter;
    using Index = std::int64_t;
};

/** A filter that writes every call it gets into a shared log. */
template <typename Family>
class LoggingFilter : public Family::Base
{
public:
    using Index = typename Family::Index;

    // The log is held by reference, so it must outlive the filter; in every test here both live in
    // the same scope or in the fixture. Both rates default to 44100, so unless a test says
    // otherwise, sizes pass between filters unchanged.
    LoggingFilter (std::vector<std::string>& logToUse, std::string nameToUse, Index inputs, Index outputs,
                   Index inputRateToUse = 44100, Index outputRateToUse = 44100)
        : log (logToUse), name (std::move (nameToUse))
    {
        // Port counts are set before any setInputPort call, because setInputPortCount sizes the
        // connection list (see PortCountResizesConnectionsWithEmptyEntries).
        this->setInputPortCount (inputs);
        this->setOutputPortCount (outputs);
        // The rates are written straight into the base's fields rather than through a setter, so
        // no connection check runs at this point.
        this->inputRate = inputRateToUse;
        this->outputRate = outputRateToUse;
    }

    using Family::Base::setInputPort;
    // Declaring this override would hide the base's pointer overload; the using-declaration above
    // keeps both forms callable. The reference form forwards to the pointer form, so in ATK it
    // goes through the same port and rate checks.
    void setInputPort (Index inputPort, typename Family::Base& filter, Index outputPort) override
    {
        this->setInputPort (inputPort, &filter, outputPort);
    }

    // Marks a port as allowed to stay unconnected; otherwise ATK's pass throws for an empty port,
    // as UnconnectedPortThatIsNotOptionalNamesItsNumber shows.
    void setOptional (Index port) { this->optionalInputs[(size_t) port] = true; }

    int getType() const override                    { return 1; }
    // These overrides only log, so the tests see the size the graph hands each step and the order
    // in which filters are reached.
    void prepareOutputs (Index size) override       { log.push_back (name + ".outputs " + std::to_string (size)); }
    void prepareProcess (Index size) override       { log.push_back (name + ".prepare " + std::to_string (size)); }
    void processImpl (Index size) override          { log.push_back (name + ".process " + std::to_string (size)); }

private:
    // Every filter in a test shares this log, so its entries interleave in the order the graph
    // calls them.
    std::vector<std::string>& log;
    std::string name;
};

template <typename Family>
class FilterGraph : public ::testing::Test
{
protected:
    using Filter = LoggingFilter<Family>;
    typename Family::Sink sink;
    std::vector<std::string> log;

    // Keeps only the processImpl entries, for tests that check run order rather than the
    // preparation steps.
    std::vector<std::string> processes() const
    {
        std::vector<std::string> result;
        for (const auto& entry : log)
            if (entry.find (".process") != std::string::npos)
                result.push_back (entry);
        return result;
    }
};

using Families = ::testing::Types<QBXFamily, ATKFamily>;
// Each TYPED_TEST below runs once for QBX and once for ATK, so both families must produce
// identical logs.
TYPED_TEST_SUITE (FilterGraph, Families);

TYPED_TEST (FilterGraph, SourceFeedingTwoPortsRunsOncePerPassBeforeItsConsumer)
{
    typename TestFixture::Filter a (this->log, "A", 0, 1);
    typename TestFixture::Filter b (this->log, "B", 2, 1);
    // Both of B's ports read A's single output, so A is reached twice per pass but must run only
    // once.
    b.setInputPort (0, a, 0);
    b.setInputPort (1, a, 0);
    this->sink.addFilter (&b);

    this->sink.processImpl (64);
    // A second pass with a new size: A must run again rather than keep what it did in the first
    // pass.
    this->sink.processImpl (32);

    const std::vector<std::string> expected { "A.process 64", "B.process 64", "A.process 32", "B.process 32" };
    EXPECT_EQ (this->processes(), expected);
    // After a pass, each filter's due flag is cleared and A remembers the size of its last run.
    EXPECT_EQ (a.getLastSize(), 32);
    EXPECT_FALSE (a.needsProcessing());
    EXPECT_FALSE (b.needsProcessing());
}

TYPED_TEST (FilterGraph, EachStepOfARunGetsItsSizeInOrder)
{
    // B reads at twice the rate it writes, so it needs 2 x size from A.
    typename TestFixture::Filter a (this->log, "A", 0, 1, 88200, 88200);
    // B's input side runs at 88200 and its output side at 44100. The sink asks B for 100, so B
    // asks A for 100 × 88200 / 44100 = 200.
    typename TestFixture::Filter b (this->log, "B", 1, 1, 88200, 44100);
    b.setInputPort (0, a, 0);
    this->sink.addFilter (&b);

    this->sink.processImpl (100);

    // A finishes all three of its steps before B begins. B's outputs step gets the input-side 200,
    // while its prepare and process steps get the output-side 100.
    const std::vector<std::string> expected { "A.outputs 200", "A.prepare 200", "A.process 200",
                                              "B.outputs 200", "B.prepare 100", "B.process 100" };
    EXPECT_EQ (this->log, expected);
}

TYPED_TEST (FilterGraph, SinkScalesTheSizeToEachDrivenFiltersOutputRate)
{
    // Sink input at 44100, driven filter writing at 88200: the filter is asked for twice the size.
    typename TestFixture::Filter a (this->log, "A", 0, 1, 88200, 88200);
    // With the sink's input at 44100, A's 88200 output turns a request of 10 into 10 × 88200 /
    // 44100 = 20.
    this->sink.addFilter (&a);

    this->sink.processImpl (10);

    EXPECT_EQ (this->processes(), (std::vector<std::string> { "A.process 20" }));
}

TYPED_TEST (FilterGraph, SharedUpstreamOfTwoDrivenFiltersRunsOnce)
{
    typename TestFixture::Filter source (this->log, "S", 0, 1);
    typename TestFixture::Filter left (this->log, "L", 1, 1);
    typename TestFixture::Filter right (this->log, "R", 1, 1);
    left.setInputPort (0, source, 0);
    right.setInputPort (0, source, 0);
    // One sink drives two filters, and S sits upstream of both.
    this->sink.addFilter (&left);
    this->sink.addFilter (&right);

    this->sink.processImpl (16);

    // S runs once, on the first pull from L, and R then finds it already done; the driven filters
    // run in the order they were added.
    EXPECT_EQ (this->processes(), (std::vector<std::string> { "S.process 16", "L.process 16", "R.process 16" }));
}

TYPED_TEST (FilterGraph, UnconnectedOptionalPortsAreSkipped)
{
    typename TestFixture::Filter b (this->log, "B", 2, 1);
    b.setOptional (0);
    b.setOptional (1);
    // Neither of B's ports is connected, but both are optional, so the pass runs B on its own.
    this->sink.addFilter (&b);

    EXPECT_NO_THROW (this->sink.processImpl (8));
    EXPECT_EQ (this->log, (std::vector<std::string> { "B.outputs 8", "B.prepare 8", "B.process 8" }));
}

TYPED_TEST (FilterGraph, FilterNotFlaggedByASinkDoesNotRun)
{
    typename TestFixture::Filter a (this->log, "A", 0, 1);
    // Only a sink pass marks a filter as due; a direct call on a fresh filter logs nothing.
    a.processConditionally (64);
    EXPECT_TRUE (this->log.empty());
}

TYPED_TEST (FilterGraph, PortCountResizesConnectionsWithEmptyEntries)
{
    typename TestFixture::Filter a (this->log, "A", 0, 1);
    typename TestFixture::Filter b (this->log, "B", 1, 1);
    b.setInputPort (0, a, 0);
    // Growing the count keeps the existing link on port 0 and fills each new entry with a null
    // filter and output port -1.
    b.setInputPortCount (3);

    ASSERT_EQ (b.getConnections().size(), 3u);
    EXPECT_EQ (b.getConnections()[0].filter, &a);
    EXPECT_EQ (b.getConnections()[2].filter, nullptr);
    EXPECT_EQ (b.getConnections()[2].outputPort, -1);
    EXPECT_EQ (b.getNumInputPorts(), 3);

    // A negative count is treated as zero and clears every connection.
    b.setInputPortCount (-2);
    EXPECT_EQ (b.getNumInputPorts(), 0);
    EXPECT_TRUE (b.getConnections().empty());
}

TYPED_TEST (FilterGraph, SinkWithAZeroInputRateRunsNothing)
{
    // The sink's inputRate is protected, so a subclass sets it to 0 to get a sink that asks for
    // nothing.
    struct ZeroRateSink : public TypeParam::Sink
    {
        ZeroRateSink() { this->inputRate = 0; }
    };

    typename TestFixture::Filter a (this->log, "A", 0, 1);
    ZeroRateSink zeroRateSink;
    zeroRateSink.addFilter (&a);
    zeroRateSink.processImpl (64);

    // When the sink's rate is 0, not even the outputs step runs.
    EXPECT_TRUE (this->log.empty());
}

// ---------------------------------------------------------------------------------------------

using QBXFilter = LoggingFilter<QBXFamily>;
using ATKFilter = LoggingFilter<ATKFamily>;

// QBX stores whatever it is given: it accepts both an output port that A lacks and an input rate
// that differs from A's output rate.
TEST (QBXFilterGraph, ChecksNothingButIgnoresPortsThatDoNotExist)
{
    std::vector<std::string> log;
    QBXFilter a (log, "A", 0, 1, 44100, 48000);
    QBXFilter b (log, "B", 1, 1);

    EXPECT_NO_THROW (b.setInputPort (0, a, 5));     // rates and output port unchecked
    EXPECT_EQ (b.getConnections()[0].filter, &a);
    EXPECT_EQ (b.getConnections()[0].outputPort, 5);

    // Input ports outside 0 to count − 1 are dropped without an error, leaving B with its single
    // entry.
    EXPECT_NO_THROW (b.setInputPort (1, a, 0));
    EXPECT_NO_THROW (b.setInputPort (-1, a, 0));
    EXPECT_EQ (b.getConnections().size(), 1u);

    QBX::PipelineGlobalSinkFilter sink;
    // The QBX sink takes both connection forms without throwing, whereas the ATK sink refuses
    // them.
    EXPECT_NO_THROW (sink.setInputPort (0, a, 0));
    EXPECT_NO_THROW (sink.setInputPort (0, &a, 0));

    // An unconnected port needs no optional flag here.
    QBXFilter c (log, "C", 2, 1);
    sink.addFilter (&c);
    EXPECT_NO_THROW (sink.processImpl (8));
    EXPECT_EQ (log.back(), "C.process 8");
}

TEST (QBXFilterGraph, ZeroOutputRateLeavesTheFilterDueWithoutRunning)
{
    std::vector<std::string> log;
    // A writes at rate 0, so the sink's scaled request comes to 0 samples.
    QBXFilter a (log, "A", 0, 1, 44100, 0);
    QBX::PipelineGlobalSinkFilter sink;
    sink.addFilter (&a);

    sink.processImpl (8);        // the sink asks for 8 * 0 / 44100 = 0 samples
    a.processConditionally (8);  // called directly, the rate of 0 is caught

    EXPECT_TRUE (log.empty());
    // The sink marked A as due, and since neither call ran it, A is still due.
    EXPECT_TRUE (a.needsProcessing());
}

// One row per ATK connection error: the ports and rates to try, the exact message expected, and
// whether the link should be stored anyway.
struct ATKErrorCase
{
    const char* name;
    std::int64_t inputPort, outputPort, inputRate, connectedOutputRate;
    const char* message;
    bool stored;
};

class ATKConnectionErrors : public ::testing::TestWithParam<ATKErrorCase> {};

TEST_P (ATKConnectionErrors, ThrowTheirMessageInCheckOrder)
{
    const auto& c = GetParam();
    std::vector<std::string> log;
    // U has two outputs at connectedOutputRate, and F's input rate is inputRate, so any difference
    // between the two sets off the rate check.
    ATKFilter upstream (log, "U", 0, 2, c.connectedOutputRate, c.connectedOutputRate);
    ATKFilter filter (log, "F", 2, 1, c.inputRate, c.inputRate);

    try
    {
        // The output port is checked first, then the input port, then the rate; the message of the
        // first failing check is the one thrown.
        filter.setInputPort (c.inputPort, upstream, c.outputPort);
        ADD_FAILURE() << "no error thrown";
    }
    catch (const ATK::RuntimeError& e)
    {
        EXPECT_STREQ (e.what(), c.message);
    }

    // getConnections is only indexed when the input port lies inside F's two ports; outside that
    // range nothing can have been stored.
    const bool stored = c.inputPort >= 0 && c.inputPort < 2
                        && filter.getConnections()[(size_t) c.inputPort].filter == &upstream;
    EXPECT_EQ (stored, c.stored);
}

static const char* const outputPortMissing = "Output port does not exist for this filter";
static const char* const inputPortMissing = "Input port doesn't exist for this filter";
static const char* const rateMismatch = "Input sample rate from this filter must be equal to the output sample rate of the connected filter";

// The rows follow the check order: a case with several bad values expects the message of the
// earliest check, and only the rate-mismatch row expects the link to be kept. The last argument
// names each case after its name field.
INSTANTIATE_TEST_SUITE_P (Cases, ATKConnectionErrors, ::testing::Values (
    ATKErrorCase { "outputPortPastEnd",         0,  2, 44100, 44100, outputPortMissing, false },
    ATKErrorCase { "outputPortCheckedFirst",    7,  2, 44100, 48000, outputPortMissing, false },
    ATKErrorCase { "negativeOutputPort",        0, -1, 44100, 44100, outputPortMissing, false },
    ATKErrorCase { "inputPortPastEnd",          2,  1, 44100, 44100, inputPortMissing,  false },
    ATKErrorCase { "inputPortBeforeRate",       5,  0, 44100, 48000, inputPortMissing,  false },
    ATKErrorCase { "negativeInputPort",        -1,  0, 44100, 44100, inputPortMissing,  false },
    ATKErrorCase { "rateMismatchKeepsLink",     1,  1, 44100, 48000, rateMismatch,      true }),
    [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

TEST (ATKFilterGraph, MatchingConnectionIsStoredWithoutError)
{
    std::vector<std::string> log;
    ATKFilter upstream (log, "U", 0, 2);
    ATKFilter filter (log, "F", 2, 1);
    // Port 1 to output 1, with equal default rates, passes all three checks.
    EXPECT_NO_THROW (filter.setInputPort (1, upstream, 1));
    EXPECT_EQ (filter.getConnections()[1].filter, &upstream);
    EXPECT_EQ (filter.getConnections()[1].outputPort, 1);
}

TEST (ATKFilterGraph, NullFilterHasNoOutputPorts)
{
    std::vector<std::string> log;
    ATKFilter filter (log, "F", 1, 1);
    // The cast selects the pointer overload; a null upstream counts as having no output ports, so
    // the first check throws.
    EXPECT_THROW (filter.setInputPort (0, static_cast<ATK::BaseFilter*> (nullptr), 0), ATK::RuntimeError);
}

TEST (ATKFilterGraph, UnconnectedPortThatIsNotOptionalNamesItsNumber)
{
    std::vector<std::string> log;
    ATKFilter a (log, "A", 0, 1);
    // B's ports 1 and 2 are unconnected and not optional; the error names the first of them in
    // port order.
    ATKFilter b (log, "B", 3, 1);
    b.setInputPort (0, a, 0);
    ATK::PipelineGlobalSinkFilter sink;
    sink.addFilter (&b);

    try
    {
        sink.processImpl (8);
        ADD_FAILURE() << "no error thrown";
    }
    catch (const ATK::RuntimeError& e)
    {
        EXPECT_STREQ (e.what(), "Input port 1 is not connected");
    }
    // Ports are checked in order: port 0 was pulled before port 1 failed, and B never ran.
    EXPECT_EQ (log.back(), "A.process 8");
}

TEST (ATKFilterGraph, ZeroOutputRateThrowsEvenWhenNotDueButNotForAnEmptyBlock)
{
    std::vector<std::string> log;
    ATKFilter a (log, "A", 0, 1, 44100, 0);
    // A zero-size request returns before the rate is checked, so it raises no error.
    EXPECT_NO_THROW (a.processConditionally (0));
    try
    {
        // A was never flagged as due by a sink, yet the zero output rate still throws.
        a.processConditionally (8);
        ADD_FAILURE() << "no error thrown";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ (e.what(), "Output sampling rate is 0, must be non 0 to compute the needed size for filters processing");
    }
}

TEST (ATKFilterGraph, PipelineSinkRefusesConnectionsInBothForms)
{
    std::vector<std::string> log;
    ATKFilter a (log, "A", 0, 1);
    ATK::PipelineGlobalSinkFilter sink;
    // Form 0 uses the pointer overload and form 1 the reference overload; each must throw the
    // pipeline message.
    for (int form = 0; form < 2; ++form)
    {
        try
        {
            if (form == 0)
                sink.setInputPort (0, &a, 0);
            else
                sink.setInputPort (0, a, 0);
            ADD_FAILURE() << "no error thrown, form " << form;
        }
        catch (const ATK::RuntimeError& e)
        {
            EXPECT_STREQ (e.what(), "This function must not be called on pipelines");
        }
    }
}

TEST (ATKFilterGraph, RuntimeErrorIsAStandardErrorBuiltFromEitherStringForm)
{
    const ATK::RuntimeError fromC ("c text");
    const ATK::RuntimeError fromString (std::string ("string text"));
    // A copy keeps the message, and what() still works through a std::exception reference.
    const ATK::RuntimeError copy (fromString);
    const std::exception& asStd = copy;
    EXPECT_STREQ (fromC.what(), "c text");
    EXPECT_STREQ (asStd.what(), "string text");
}
} // namespace
