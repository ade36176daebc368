// The task tree's values and editing, and the task file read and written through golden files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/text_encoding.h"
#include "tests/support/temp_folder.h"
#include "wizards/planning/planning_task.h"
#include "wizards/planning/task_file.h"

namespace kvwiz {
namespace {

// Reads an expected file from the test data folder, byte for byte. The tests build a task tree
// from text or by calls, change it, and compare it as an outline, as values or as the text written
// back. Task pointers come from PreOrder, which lists parents before their children, so an index
// in that list matches a line of the file. The file tests go through the store in a temporary
// folder, and one has Python's csv module read and write the same format.
std::string PlanningGoldenText(const char* name) {
  std::ifstream in(std::string(KV_PLANNING_TEST_DATA) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string PlanningFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives one "level name" line for each task, in file order. Names are narrowed character by
// character, so it suits ASCII names.
std::vector<std::string> TaskOutline(const CPPTaskTree& tree) {
  std::vector<std::string> lines;
  for (const CPPTask* task : tree.PreOrder()) {
    lines.push_back(std::to_string(task->GetLevel()) + " " +
                    std::string(task->GetName().begin(), task->GetName().end()));
  }
  return lines;
}

// The summary's completion is 0.00 here on purpose: reading must replace it with the value from
// the children, so the text written back differs from this one.
constexpr char kPhaseFileAsWritten[] =
    "1\t1\tPhase\t8\t45292\t45301\t0.00\n"
    "2\t0\tDesign\t5\t45292\t45296\t40.00\n"
    "2\t0\tBuild\t3\t45299\t45301\t0.00\n"
    "1\t0\tCaf\xC3\xA9 launch\t0\t45302\t45302\t0.00\n";

TEST(PlanningTaskFileTest, SummaryTakesItsValuesFromItsChildren) {
  CPPTaskTree tree;
  EXPECT_EQ(ReadTaskText(kPhaseFileAsWritten, tree), 4u);
  const std::vector<CPPTask*> tasks = tree.PreOrder();
  ASSERT_EQ(tasks.size(), 4u);
  const CPPTask& phase = *tasks[0];
  EXPECT_EQ(phase.GetName(), u"Phase");
  EXPECT_TRUE(phase.IsSummary());
  // The summary's duration is the sum of its children's, 5 + 3 working days.
  EXPECT_EQ(phase.GetDuration(), 8);
  EXPECT_EQ(phase.GetStart(), 45292);
  EXPECT_EQ(phase.GetFinish(), 45301);
  // Completion is weighted by duration: (5 * 40 + 3 * 0) / 8 = 25. A plain average would give 20.
  EXPECT_DOUBLE_EQ(phase.GetComplete(), 25.0);
  EXPECT_EQ(tasks[1]->GetFinish(), 45296);  // recomputed from start and duration
  EXPECT_EQ(tasks[3]->GetName(), u"Caf\u00e9 launch");
  EXPECT_TRUE(tasks[3]->HasZeroDurationMark());
  // Written back, the summary carries its rolled-up completion.
  EXPECT_EQ(WriteTaskText(tree), PlanningGoldenText("phase.tasks"));
}

TEST(PlanningTaskFileTest, SummaryReadWithZeroDurationKeepsItsMark) {
  CPPTaskTree tree;
  ReadTaskText("1\t1\tP\t0\t45292\t45292\t0\n2\t0\tA\t5\t45292\t45296\t0\n", tree);
  const CPPTask& summary = *tree.PreOrder()[0];
  // The 0 read from the file stays, while the finish still comes from the child: five days from
  // Monday 45292 end on Friday 45296.
  EXPECT_EQ(summary.GetDuration(), 0);
  EXPECT_EQ(summary.GetFinish(), 45296);
}

TEST(PlanningTaskFileTest, DamagedLinesStopReadingAndKeepWhatWasRead) {
  // A damaged line ends the reading: in the first case C is well formed but comes after the bad
  // level x, so A alone remains. A level out of range is no damage; it is moved to the nearest one
  // possible, so 3 under a level 1 task becomes 2 and -4 becomes 1. Blank lines are skipped.
  const struct {
    const char* text;
    std::vector<std::string> outline;
  } cases[] = {
      {"1\t0\tA\t1\t45292\t45292\t0\nx\t0\tB\t1\t45292\t45292\t0\n1\t0\tC\t1\t45292\t45292\t0\n", {"1 A"}},
      {"1\t1\tA\t1\t45292\t45292\t0\n3\t0\tB\t1\t45292\t45292\t0\n", {"1 A", "2 B"}},  // too deep
      {"0\t0\tA\t1\t45292\t45292\t0\n-4\t0\tB\t1\t45292\t45292\t0\n", {"1 A", "1 B"}},  // below 1
      {"1\t0\tA\t1\t45292\t45292\n1\t0\tB\t1\t45292\t45292\t0\n", {}},                // a field short
      {"1\t0\tA\t1\t45292\t45292\t0\textra\n", {}},
      {"1\t0\tA\t1\t45292\t45292\t0\r\n\r\n1\t0\tB\t2\t45292\t45293\t0\r\n", {"1 A", "1 B"}},
      {"1\t0\tA\t99999999999\t45292\t45292\t0\n", {}},                                // span too long
      {"1\t0\tA\t1\t1e300\t45292\t0\n", {}},
      {"1\t0\tA\t1\tnan\t45292\t0\n", {}},
      {"1\t0\tA\t1\t45292\t45292\t0", {"1 A"}},  // no line break at the end
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CPPTaskTree tree;
    ReadTaskText(c.text, tree);
    EXPECT_EQ(TaskOutline(tree), c.outline);
  }
}

TEST(PlanningTaskFileTest, NamesKeepTheirLinesAndTheirCharacters) {
  CPPTaskTree tree;
  tree.CreateTask(nullptr, 0)->SetName(u"Plan\tand\r\nbuild");
  tree.CreateTask(nullptr, 1)->SetName(u"\u00c5ngstr\u00f6m \U0001F680");
  const std::string text = WriteTaskText(tree);
  CPPTaskTree again;
  ASSERT_EQ(ReadTaskText(text, again), 2u);
  // Tab, carriage return and line feed would break the line format, so each becomes one space; the
  // pair \r\n therefore leaves two.
  EXPECT_EQ(again.PreOrder()[0]->GetName(), u"Plan and  build");
  EXPECT_EQ(again.PreOrder()[1]->GetName(), u"\u00c5ngstr\u00f6m \U0001F680");
  // A line that is not UTF-8 is Latin-1.
  ReadTaskText("1\t0\tCaf\xE9\t1\t45292\t45292\t0\n", again);
  // The byte E9 followed by a tab is no valid UTF-8 sequence, which is what sends this line to
  // Latin-1.
  EXPECT_EQ(again.PreOrder()[0]->GetName(), u"Caf\u00e9");
}

TEST(PlanningTaskFileTest, StoreSavesAtomicallyAndReportsFailure) {
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "plan.tasks";
  CPPTaskTree tree;
  CPPTaskStoreFile store(path.u16string(), &tree);
  EXPECT_TRUE(store.Load());  // a missing file is an empty plan
  // The count includes the tree's own root, so a tree without tasks has 1.
  EXPECT_EQ(tree.TaskCount(), 1u);
  ReadTaskText(kPhaseFileAsWritten, tree);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PlanningFileText(path), PlanningGoldenText("phase.tasks"));
  CPPTaskTree loaded;
  CPPTaskStoreFile reader(path.u16string(), &loaded);
  ASSERT_TRUE(reader.Load());
  EXPECT_EQ(WriteTaskText(loaded), PlanningGoldenText("phase.tasks"));

  std::ofstream(folder.path() / "file") << "x";
  // The parent in this path is a regular file, so nothing can be created under it.
  CPPTaskStoreFile blocked((folder.path() / "file" / "plan.tasks").u16string(), &tree);
  EXPECT_FALSE(blocked.Save());
  EXPECT_FALSE(blocked.LastError().empty());
  // The failed save left the file standing in the way unchanged.
  EXPECT_EQ(PlanningFileText(folder.path() / "file"), "x");
}

TEST(PlanningTaskFileTest, PythonCsvReadsOurFileAndWritesOneWeLoad) {
  TempFolder folder;
  const std::filesystem::path ours = folder.path() / "ours.tasks";
  const std::filesystem::path theirs = folder.path() / "theirs.tasks";
  CPPTaskTree tree;
  ReadTaskText(kPhaseFileAsWritten, tree);
  ASSERT_TRUE(CPPTaskStoreFile(ours.u16string(), &tree).Save());
  // The script checks our rows, writes its own file and then reports through its exit code.
  // csv.writer ends lines with \r\n and newline='' keeps them, so loading also covers those line
  // ends. The command needs python3 on the path, and the single quotes around the paths mean that
  // they may not contain one.
  const std::string command =
      "python3 -c \"import csv,sys\n"
      "rows=list(csv.reader(open(sys.argv[1], encoding='utf-8', newline=''), delimiter='\\t'))\n"
      "ok=len(rows)==4 and all(len(r)==7 for r in rows) and rows[0][6]=='25.00' and rows[3][2]=='Caf\\u00e9 launch'\n"
      "w=csv.writer(open(sys.argv[2], 'w', encoding='utf-8', newline=''), delimiter='\\t')\n"
      "w.writerow([1, 1, 'Stage', 0, 45292, 0, 0]); w.writerow([2, 0, 'Survey', 4, 45296, 0, 50])\n"
      "sys.exit(0 if ok else 1)\" '" + ours.string() + "' '" + theirs.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  CPPTaskTree loaded;
  ASSERT_TRUE(CPPTaskStoreFile(theirs.u16string(), &loaded).Load());
  // Stage is written with duration 0 and finish 0, and Survey with finish 0, so the dates checked
  // below cannot come from the file's finish field.
  ASSERT_EQ(TaskOutline(loaded), (std::vector<std::string>{"1 Stage", "2 Survey"}));
  const CPPTask& survey = *loaded.PreOrder()[1];
  EXPECT_EQ(survey.GetStart(), 45296);
  EXPECT_EQ(survey.GetFinish(), 45301);  // Friday to Wednesday over the weekend
  EXPECT_EQ(survey.GetComplete(), 50);
}

TEST(PlanningTaskTest, DatesMoveOverWeekendsAndKeepTheDuration) {
  CPPTaskTree tree;
  CPPTask* task = tree.CreateTask(nullptr, 0);
  task->SetStart(45295);  // Thursday
  task->SetDuration(3);
  // Thursday, Friday and, past the weekend, Monday: the start counts as the first of the three
  // days.
  EXPECT_EQ(task->GetFinish(), 45299);
  task->SetStart(45297);  // Saturday: the Monday after, three days kept
  EXPECT_EQ(task->GetStart(), 45299);
  EXPECT_EQ(task->GetFinish(), 45301);
  EXPECT_EQ(task->GetDuration(), 3);
  task->SetFinish(45289);  // before the start: the start follows
  EXPECT_EQ(task->GetStart(), 45289);
  task->SetDuration(0);
  // Duration 0 puts start and finish on the same day, as duration 1 does, so the dates alone
  // cannot tell the two apart.
  EXPECT_EQ(task->GetStart(), task->GetFinish());
  EXPECT_EQ(task->GetDuration(), 0);
  task->SetDuration(2);
  EXPECT_EQ(task->GetDuration(), 2);
  task->SetComplete(-5);
  EXPECT_EQ(task->GetComplete(), 0);
  task->SetStart(2958465);  // the last date a serial holds: the span cannot grow past it
  // The duration of 2 is still set, so the finish would move on from the last date; it has to stay
  // bounded.
  EXPECT_LE(task->GetFinish(), 2958466);
}

TEST(PlanningTaskTest, NewTasksAreNamedByOneCounterAndDatedToday) {
  CPPTaskTree tree;
  CPPTask* first = tree.CreateTask(nullptr, 0);
  CPPTask* second = tree.CreateTask(nullptr, 0);
  // The number is read from the first name instead of assumed, so the test does not depend on
  // where the counter stands.
  const int a = std::stoi(std::string(first->GetName().begin() + 5, first->GetName().end()));
  EXPECT_EQ(first->GetName().substr(0, 5), u"Task ");
  EXPECT_EQ(second->GetName(), u"Task " + kvplatform::Utf8ToUtf16String(std::to_string(a + 1)));
  EXPECT_EQ(tree.PreOrder().front(), second);  // inserted before
  EXPECT_EQ(first->GetStart(), first->GetFinish());
  EXPECT_EQ(first->GetDuration(), 1);
}

TEST(PlanningTaskTest, IndentOutdentMoveAndDelete) {
  CPPTaskTree tree;
  ReadTaskText("1\t0\tA\t1\t45292\t45292\t0\n1\t0\tB\t1\t45292\t45292\t0\n"
               "1\t0\tC\t1\t45292\t45292\t0\n1\t0\tD\t1\t45292\t45292\t0\n", tree);
  // The pointers keep the order A, B, C, D of the file throughout, however the tasks are moved
  // below.
  std::vector<CPPTask*> t = tree.PreOrder();
  EXPECT_FALSE(CPPTaskTree::IndentTask(t[0]));   // a first child
  EXPECT_FALSE(CPPTaskTree::OutdentTask(t[0]));  // top level
  // The order matters: once B is under A, the sibling before C is A, and the same holds for D
  // after C. All three therefore end up on level 2 and not one below the other.
  EXPECT_TRUE(CPPTaskTree::IndentTask(t[1]));
  EXPECT_TRUE(CPPTaskTree::IndentTask(t[2]));
  EXPECT_TRUE(CPPTaskTree::IndentTask(t[3]));
  EXPECT_EQ(TaskOutline(tree), (std::vector<std::string>{"1 A", "2 B", "2 C", "2 D"}));
  // Outdenting B takes the siblings after it along as its children.
  EXPECT_TRUE(CPPTaskTree::OutdentTask(t[1]));
  EXPECT_EQ(TaskOutline(tree), (std::vector<std::string>{"1 A", "1 B", "2 C", "2 D"}));
  // C is B's first child, and moving stays among siblings, so it cannot go up past B. After one
  // move down it is the last and cannot go further.
  EXPECT_FALSE(tree.MoveUp(t[2]));
  EXPECT_TRUE(tree.MoveDown(t[2]));
  EXPECT_FALSE(tree.MoveDown(t[2]));
  EXPECT_EQ(TaskOutline(tree), (std::vector<std::string>{"1 A", "1 B", "2 D", "2 C"}));
  // A summary and its child in one selection: the summary goes once, with its subtree.
  std::vector<CPPTask*> selected{t[1], t[3], t[0]};
  // D is dropped because its parent B is selected too; B and A keep the order in which they were
  // selected.
  CPPTaskTree::RemoveNested(selected);
  EXPECT_EQ(selected, (std::vector<CPPTask*>{t[1], t[0]}));
  // C and D go with B, so t[1] to t[3] are no longer tasks of the tree from here on.
  CPPTaskTree::DeleteTask(t[1]);
  EXPECT_EQ(TaskOutline(tree), (std::vector<std::string>{"1 A"}));
  EXPECT_EQ(tree.TaskCount(), 2u);
  tree.DeleteAll();
  EXPECT_TRUE(tree.PreOrder().empty());
}

TEST(PlanningTaskTest, DeepFilesStayBounded) {
  std::string text;
  // Each line is one level deeper than the last, so no line is too deep for its parent and the
  // limit itself is what gets tested.
  for (int level = 1; level <= 1000; ++level) {
    text += std::to_string(level) + "\t1\tT\t1\t45292\t45292\t0\n";
  }
  CPPTaskTree tree;
  EXPECT_EQ(ReadTaskText(text, tree), 1000u);
  int deepest = 0;
  for (const CPPTask* task : tree.PreOrder()) deepest = std::max(deepest, task->GetLevel());
  // All 1000 tasks were read, so those past the limit are kept at the deepest level allowed and
  // not dropped.
  EXPECT_EQ(deepest, kPlanningMaxTaskLevel);
}

}  // namespace
}  // namespace kvwiz
