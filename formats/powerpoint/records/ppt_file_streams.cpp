/*
 * Checks that the four in-memory streams took every write, adds them to a compound-file writer and
 * hands over the path only in the last call, so an earlier failure leaves the path untouched.
 */
#include "formats/powerpoint/records/ppt_file_streams.h"

#include "storage/compound/compound_file_writer.h"

bool WritePptCompoundFile(std::u16string_view path, const CPptFileStreams& streams,
                          std::string* failure) {
  if (!streams.AllWritten()) {
    if (failure) *failure = "a stream of the presentation could not be written";
    return false;
  }
  KVCompoundFileWriter writer;
  writer.SetRootClassId(CompoundClassIdFromText(kPptPresentationClassId));
  // The && chain fixes the order of the streams and stops at the first one refused.
  const bool added = writer.AddStream(kPptDocumentStreamName, streams.document.Bytes()) &&
                     writer.AddStream(kPptCurrentUserStreamName, streams.currentUser.Bytes()) &&
                     writer.AddStream(kPptSummaryStreamName, streams.summary.Bytes()) &&
                     writer.AddStream(kPptPicturesStreamName, streams.pictures.Bytes());
  if (!added) {
    if (failure) *failure = "a stream of the presentation is too large";
    return false;
  }
  return writer.WriteToFile(path, failure);
}
