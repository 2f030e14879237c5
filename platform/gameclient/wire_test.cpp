/*
 * Exercises the frame codec by sending objects through both directions and by feeding it bytes
 * written by hand. Round-trip tests encode a KeyValueObject, decode it through FrameReader,
 * DecodePayload or DecodeObject, and compare contents. Handwritten bytes pin the layout and reach
 * decoder errors that the encoder refuses to produce. Failure tests start from an output with
 * known contents, so they also show that an error leaves it alone. The helpers build fresh objects
 * on each call, so the tests share no mutable state. Only the thread-exit test at the end depends
 * on the order in which thread-local objects are made.
 */
#include "platform/gameclient/wire.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace velmora::wire {
namespace {

// Takes ints so that values above 0x7F can be listed without a narrowing error; the cast keeps the
// low eight bits. Pushing bytes one at a time also keeps zeros, where a string built from a C
// literal would stop at the first one.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// Several values are picked for their encoded size as well as their type: the 300-byte text needs
// a two-byte length, and -300 and 300 zigzag to 599 and 600, which no longer fit one varint byte.
// New value types belong here too, because the round-trip, stream, prefix and command-frame tests
// all draw on this object.
KeyValueObject EveryTypeWithEdges() {
  KeyValueObject o;
  o.PutInt("intMin", INT32_MIN);
  o.PutInt("intMax", INT32_MAX);
  o.PutInt("zero", 0);
  o.PutLong("longMin", INT64_MIN);
  o.PutLong("longMax", INT64_MAX);
  o.PutBool("yes", true);
  o.PutBool("no", false);
  o.PutText("empty", "");
  o.PutText("utf8", "Mậu Binh \xF0\x9F\x83\x8F");  // includes a four-byte character
  o.PutIntArray("ints", {-1, 0, 1, INT32_MIN, INT32_MAX});
  o.PutIntArray("noInts", {});
  o.PutLongArray("longs", {INT64_MIN, -300, 300, INT64_MAX});
  o.PutBoolArray("bools", {true, false, true});
  o.PutTextArray("texts", {"", "Phỏm", std::string(300, 'x')});
  auto inner = KeyValueObject::Create();
  inner->PutText("deeper", "y");
  auto nested = KeyValueObject::Create();
  nested->PutObject("inner", inner);
  o.PutObject("nested", nested);
  o.PutObject("emptyObject", KeyValueObject());
  // This is the same object already stored under "nested", so the encoder meets it twice and
  // writes its contents in both places. The later equality checks therefore have to compare
  // contents, not pointers.
  o.PutObjectArray("objects", {nested, KeyValueObject::Create()});
  o.PutText("", "an empty key is allowed");
  return o;
}

// Goes through FrameReader, so the header, the kind and the body are all covered by one pass.
TEST(WireRoundTrip, EveryTypeAndEdgeValueSurvivesAFrame) {
  const KeyValueObject original = EveryTypeWithEdges();
  std::string frame;
  ASSERT_EQ(AppendFrame(MessageKind::ExtensionResponse, original, frame), WireError::None);

  FrameReader reader;
  reader.Append(frame);
  Message message;
  ASSERT_TRUE(reader.Next(message)) << WireErrorName(reader.Error());
  EXPECT_EQ(message.kind, MessageKind::ExtensionResponse);
  EXPECT_EQ(message.body, original);
  // Compares the key sequence itself, so a decoder that kept the values but reordered the keys
  // would fail here.
  EXPECT_EQ(message.body.Keys(), original.Keys());
  EXPECT_EQ(message.body.GetLong("longMin"), INT64_MIN);
  // With nothing left in the buffer, false together with WireError::None means that more bytes are
  // needed; a broken stream would also return false but with an error set.
  EXPECT_FALSE(reader.Next(message));
  EXPECT_EQ(reader.Error(), WireError::None);
  EXPECT_EQ(reader.BufferedBytes(), 0u);
}

// A decoded message keeps the objects of each array in one shared block; these pin that
// what is taken out of a message behaves as if every object had been made on its own.
Message DecodedTable() {
  // Builds three players of different shapes. Player 1 has a longer text than the others, and
  // player 2 holds 2 + 20 = 22 keys where the first two hold 2, so a layout guessed from player 0
  // is too small for the last one.
  KeyValueObject body;
  std::vector<KeyValueObjectPtr> players;
  for (int i = 0; i < 3; ++i) {
    auto player = KeyValueObject::Create();
    player->PutInt("Order", i);
    player->PutText("IdUser", i == 1 ? "Trần Thị Bảo Ngọc" : "an");
    // The first player sets the guess for the others' entries; the last has more.
    if (i == 2) {
      for (int k = 0; k < 20; ++k) player->PutInt("extra" + std::to_string(k), k);
    }
    players.push_back(player);
  }
  body.PutObjectArray("Players", players);
  auto table = KeyValueObject::Create();
  table->PutText("a key longer than the inline twenty bytes", "long");
  // Twelve and a half billion is past the 32-bit range, so a value cut down to an int would show.
  table->PutLong("Money", 12'500'000'000);
  body.PutObject("Table", table);
  std::string frame;
  // These are EXPECT checks because the ASSERT macros return without a value, which does not
  // compile in a function that returns a Message.
  EXPECT_EQ(AppendFrame(MessageKind::ExtensionResponse, body, frame), WireError::None);
  Message message;
  // DecodePayload wants the kind byte first, so the length header is cut off here; FrameReader
  // would have done that itself.
  EXPECT_EQ(DecodePayload(std::string_view(frame).substr(kHeaderBytes), message), WireError::None);
  EXPECT_EQ(message.body, body);
  return message;
}

// Takes out a single element, a whole array, a nested object and a moved-out value, destroys the
// message, and then reads each of them. If any still pointed into storage owned by the message,
// the reads after the reset would touch freed memory, which a memory checker would report even if
// the values looked right.
TEST(WireDecodedLifetime, WhatIsTakenOutOutlivesTheMessage) {
  auto message = std::make_unique<Message>(DecodedTable());
  KeyValueObjectPtr second = message->body.GetObjectArray("Players")[1];
  std::vector<KeyValueObjectPtr> players = message->body.GetObjectArray("Players");
  KeyValueObjectPtr table = message->body.GetObject("Table");
  // Moves the contents out of the element itself, not out of a copy, so players[0], which refers
  // to the same object, is found empty further down.
  KeyValueObject moved = std::move(*message->body.GetObjectArray("Players")[0]);
  message.reset();

  EXPECT_EQ(second->GetText("IdUser"), "Trần Thị Bảo Ngọc");
  EXPECT_EQ(players[2]->GetInt("extra19"), 19);  // past the index threshold
  EXPECT_EQ(players[2]->Size(), 22u);
  EXPECT_EQ(table->GetText("a key longer than the inline twenty bytes"), "long");
  EXPECT_EQ(table->GetLong("Money"), 12'500'000'000);
  EXPECT_EQ(moved.GetText("IdUser"), "an");
  EXPECT_TRUE(players[0]->Empty());  // what was moved from

  // Releases the holders of the first and third players, leaving `second` as the remaining owner
  // of an object from the middle of the shared block. The block must stay alive for it.
  players.clear();
  EXPECT_EQ(second->GetInt("Order"), 1);  // the last holder keeps its object
}

// Pins two opposite rules: a pointer obtained from a message edits the object the message holds,
// while copying a KeyValueObject gives independent nested objects.
TEST(WireDecodedLifetime, DecodedObjectsMutateInPlaceAndCopiesDoNot) {
  Message message = DecodedTable();
  const KeyValueObject before = message.body;
  KeyValueObject copy = message.body;

  // Past the room the decoder gave it, removed from, overwritten: seen through the parent.
  KeyValueObjectPtr first = message.body.GetObjectArray("Players")[0];
  // Each player was decoded with a handful of keys, so twenty more force its storage to grow after
  // decoding.
  for (int k = 0; k < 20; ++k) first->PutInt("added" + std::to_string(k), k);
  first->Remove("Order");
  first->PutText("IdUser", "a name past the fifteen bytes of a string");
  message.body.GetObject("Table")->Remove("a key longer than the inline twenty bytes");
  // Looked up again through the parent instead of reusing `first`, which proves that the edits
  // landed in the object the message holds.
  const KeyValueObject& seen = *message.body.GetObjectArray("Players")[0];
  // Two ordering rules meet here. Removing "Order" moves the next key to the front, and
  // overwriting "IdUser" keeps its old place instead of moving it behind the twenty added keys.
  EXPECT_EQ(seen.Keys().front(), "IdUser");
  EXPECT_EQ(seen.GetText("IdUser"), "a name past the fifteen bytes of a string");
  EXPECT_EQ(seen.GetInt("added19"), 19);
  EXPECT_FALSE(seen.Has("Order"));
  EXPECT_EQ(message.body.GetObject("Table")->Keys(), std::vector<std::string>{"Money"});

  // The copies taken before are untouched, and a change to a copy stays in the copy.
  EXPECT_EQ(copy, before);
  // Writes through a pointer taken from the copy. Were the nested players shared between copy and
  // original, the next line would read 7 instead of 1.
  copy.GetObjectArray("Players")[1]->PutInt("Order", 7);
  EXPECT_EQ(message.body.GetObjectArray("Players")[1]->GetInt("Order"), 1);

  // The changed message encodes what it now holds.
  std::string frame;
  // Encoding after the edits shows that nothing remembered from the decoded bytes is written in
  // place of the current contents.
  ASSERT_EQ(AppendFrame(MessageKind::ExtensionResponse, message.body, frame), WireError::None);
  Message again;
  ASSERT_EQ(DecodePayload(std::string_view(frame).substr(kHeaderBytes), again), WireError::None);
  EXPECT_EQ(again.body, message.body);
}

// Round trips alone would still pass if encoder and decoder changed together, so fixed bytes are
// what catches an accidental change of the protocol.
TEST(WireRoundTrip, LayoutIsPinned) {
  // docs/wire.md walks through this frame byte by byte.
  KeyValueObject body;
  body.PutInt("a", 1);
  body.PutText("b", "hi");
  std::string frame;
  ASSERT_EQ(AppendFrame(MessageKind::ExtensionRequest, body, frame), WireError::None);
  // The first four bytes are the big-endian payload length: one for the kind, one for the key
  // count, four for the int entry and six for the text entry make 12. Each entry is key length,
  // key, tag, value. The int 1 is zigzag encoded and so appears as 0x02, and the text carries its
  // own length 2 before "hi".
  EXPECT_EQ(frame, Bytes({0, 0, 0, 12, 0x06, 0x02, 0x01, 'a', 0x01, 0x02, 0x01, 'b', 0x04, 0x02,
                          'h', 'i'}));
}

// A socket may split or join frames at will, so the messages must not depend on how the bytes were
// grouped.
TEST(WireRoundTrip, StreamCutAnywhereYieldsTheSameMessages) {
  std::string stream;
  KeyValueObject first = EveryTypeWithEdges();
  KeyValueObject second;
  second.PutLong("lagId", 42);
  ASSERT_EQ(AppendFrame(MessageKind::ObjectMessage, first, stream), WireError::None);
  ASSERT_EQ(AppendFrame(MessageKind::Pong, second, stream), WireError::None);

  // One byte at a time splits the header and the multi-byte values at each position, 3 does not
  // line up with the four-byte header, and the full size delivers both frames in a single Append.
  for (size_t chunk : {size_t{1}, size_t{3}, size_t{64}, stream.size()}) {
    SCOPED_TRACE(chunk);
    FrameReader reader;
    std::vector<Message> got;
    for (size_t at = 0; at < stream.size(); at += chunk) {
      reader.Append(std::string_view(stream).substr(at, chunk));
      // Next is called until it returns false, because one Append may complete more than one
      // message. The variable is moved from and then handed back to Next, which must be able to
      // fill it again.
      Message m;
      while (reader.Next(m)) got.push_back(std::move(m));
    }
    ASSERT_EQ(reader.Error(), WireError::None);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, MessageKind::ObjectMessage);
    EXPECT_EQ(got[0].body, first);
    EXPECT_EQ(got[1].kind, MessageKind::Pong);
    EXPECT_EQ(got[1].body, second);
  }
}

// Each row is broken in one respect, and its exact error is checked, so the order of the decoder's
// checks matters to this table as well.
TEST(WireDecode, RejectsMalformedPayloads) {
  const int A = 'a';
  struct Case {
    const char* name;
    std::string payload;
    WireError error;
  };
  // Rows read as kind, key count, key length, key, tag, value. In the varint rows, 0x80 0x00
  // spells zero in two bytes where one would do. For the int, four 0xFF bytes give 28 bits and
  // 0x1F adds five more, making 33. For the long, nine 0xFF bytes give 63 bits, so the tenth may
  // add only one, and 0x02 sets the bit above it. The overlong key length 0x80 0x02 is 256, one
  // past the default limit.
  const Case cases[] = {
      {"empty", "", WireError::EmptyFrame},
      {"kind zero", Bytes({0x00, 0x00}), WireError::BadKind},
      {"kind past the last", Bytes({0x0F, 0x00}), WireError::BadKind},
      {"no body", Bytes({0x06}), WireError::Truncated},
      {"key runs past end", Bytes({0x06, 0x01, 0x05, A, A}), WireError::Truncated},
      {"count past end", Bytes({0x06, 0x05, 0x01, A, 0x03, 0x01}), WireError::Truncated},
      {"value missing", Bytes({0x06, 0x01, 0x01, A}), WireError::Truncated},
      {"text runs past end", Bytes({0x06, 0x01, 0x01, A, 0x04, 0x03, A}), WireError::Truncated},
      {"array runs past end", Bytes({0x06, 0x01, 0x01, A, 0x05, 0x02, 0x02}),
       WireError::Truncated},
      {"nested runs past end", Bytes({0x06, 0x01, 0x01, A, 0x09, 0x01, 0x01, A}),
       WireError::Truncated},
      {"tag zero", Bytes({0x06, 0x01, 0x01, A, 0x00}), WireError::BadTag},
      {"tag past the last", Bytes({0x06, 0x01, 0x01, A, 0x0B}), WireError::BadTag},
      {"bool two", Bytes({0x06, 0x01, 0x01, A, 0x03, 0x02}), WireError::BadBool},
      {"bool array three", Bytes({0x06, 0x01, 0x01, A, 0x07, 0x01, 0x03}), WireError::BadBool},
      {"overlong varint", Bytes({0x06, 0x01, 0x01, A, 0x01, 0x80, 0x00}), WireError::BadVarint},
      {"int past 32 bits", Bytes({0x06, 0x01, 0x01, A, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F}),
       WireError::BadVarint},
      {"int varint of six bytes",
       Bytes({0x06, 0x01, 0x01, A, 0x01, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
       WireError::BadVarint},
      {"long past 64 bits",
       Bytes({0x06, 0x01, 0x01, A, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
              0x02}),
       WireError::BadVarint},
      {"text bad continuation", Bytes({0x06, 0x01, 0x01, A, 0x04, 0x02, 0xC3, 0x28}),
       WireError::BadUtf8},
      {"text overlong nul", Bytes({0x06, 0x01, 0x01, A, 0x04, 0x02, 0xC0, 0x80}),
       WireError::BadUtf8},
      {"text surrogate", Bytes({0x06, 0x01, 0x01, A, 0x04, 0x03, 0xED, 0xA0, 0x80}),
       WireError::BadUtf8},
      {"text low surrogate", Bytes({0x06, 0x01, 0x01, A, 0x04, 0x03, 0xED, 0xBF, 0xBF}),
       WireError::BadUtf8},
      {"text three-byte overlong slash", Bytes({0x06, 0x01, 0x01, A, 0x04, 0x03, 0xE0, 0x80, 0xAF}),
       WireError::BadUtf8},
      {"text three-byte overlong of U+07FF", Bytes({0x06, 0x01, 0x01, A, 0x04, 0x03, 0xE0, 0x9F, 0xBF}),
       WireError::BadUtf8},
      {"text four-byte overlong slash",
       Bytes({0x06, 0x01, 0x01, A, 0x04, 0x04, 0xF0, 0x80, 0x80, 0xAF}), WireError::BadUtf8},
      {"text four-byte overlong of U+FFFF",
       Bytes({0x06, 0x01, 0x01, A, 0x04, 0x04, 0xF0, 0x8F, 0xBF, 0xBF}), WireError::BadUtf8},
      {"key surrogate", Bytes({0x06, 0x01, 0x03, 0xED, 0xA0, 0x80, 0x03, 0x01}), WireError::BadUtf8},
      {"key three-byte overlong", Bytes({0x06, 0x01, 0x03, 0xE0, 0x80, 0xAF, 0x03, 0x01}),
       WireError::BadUtf8},
      {"text past U+10FFFF", Bytes({0x06, 0x01, 0x01, A, 0x04, 0x04, 0xF4, 0x90, 0x80, 0x80}),
       WireError::BadUtf8},
      {"text cut mid character", Bytes({0x06, 0x01, 0x01, A, 0x04, 0x01, 0xE1}),
       WireError::BadUtf8},
      {"key not UTF-8", Bytes({0x06, 0x01, 0x01, 0xFF, 0x01, 0x02}), WireError::BadUtf8},
      {"repeated key", Bytes({0x06, 0x02, 0x01, A, 0x01, 0x02, 0x01, A, 0x03, 0x01}),
       WireError::DuplicateKey},
      {"trailing byte", Bytes({0x06, 0x00, 0x00}), WireError::TrailingBytes},
      {"key too long", Bytes({0x06, 0x01, 0x80, 0x02}) + std::string(256, 'k') + Bytes({3, 1}),
       WireError::KeyTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Message message;
    // A marker from before the call: if the decoder replaced the body before finding the fault,
    // this key would be gone.
    message.body.PutInt("untouched", 1);
    EXPECT_EQ(DecodePayload(c.payload, message), c.error);
    EXPECT_EQ(message.body.GetInt("untouched"), 1);  // a failed decode leaves `out` alone
    // An empty body is decoded into directly, and left empty by a failure.
    Message fresh;
    // Set to something other than the default and other than the kinds in the table. Many of the
    // payloads start with a valid 0x06, so a decoder that stored the kind before the body was
    // accepted would be caught.
    fresh.kind = MessageKind::Pong;
    EXPECT_EQ(DecodePayload(c.payload, fresh), c.error);
    EXPECT_TRUE(fresh.body.Empty());
    EXPECT_EQ(fresh.kind, MessageKind::Pong);
  }
}

// Arrays whose elements are all one byte long are read in one go; one longer element
// anywhere sends the whole array the element-by-element way. Both must give the same.
TEST(WireRoundTrip, NumberArraysOfEveryLengthWithALongElementAnywhere) {
  // The inner loop starts at -1, which matches no index and so gives the array with only one-byte
  // elements. From 0 on, exactly one element is long, placed at each position in turn.
  for (int length = 0; length <= 20; ++length) {
    for (int long_at = -1; long_at < length; ++long_at) {
      SCOPED_TRACE(testing::Message() << "length " << length << ", long element at " << long_at);
      std::vector<int32_t> ints;
      std::vector<int64_t> longs;
      for (int i = 0; i < length; ++i) {
        // The small values reach at most 19 in size, and -19 zigzags to 37, well inside one byte.
        // The long one, -70000, becomes 139999 and takes three bytes.
        ints.push_back(i == long_at ? -70000 : (i % 2 ? -i : i));  // small ones zigzag below 128
        // 63 zigzags to 126 and the values only go down from there to 44, so they fit one byte
        // each. INT64_MIN takes the full ten bytes.
        longs.push_back(i == long_at ? INT64_MIN : 63 - i);
      }
      KeyValueObject o;
      o.PutIntArray("ints", ints);
      o.PutLongArray("longs", longs);
      std::string encoded;
      ASSERT_EQ(EncodeObject(o, encoded), WireError::None);
      KeyValueObject decoded;
      ASSERT_EQ(DecodeObject(encoded, decoded), WireError::None);
      EXPECT_EQ(decoded.GetIntArray("ints"), ints);
      EXPECT_EQ(decoded.GetLongArray("longs"), longs);
    }
  }
}

// The valid pieces are two, three and four bytes long; the faults are a stray continuation, a cut
// character, a surrogate, an overlong form, a value past U+10FFFF and a byte that UTF-8 does not
// use. With `after` at 0 a cut character ends the string, otherwise an ASCII letter follows where
// a continuation was due.
TEST(WireUtf8, CharactersAndFaultsAnywhereAroundTheWordBoundaries) {
  // ASCII is checked and short strings are copied a word at a time, so place each
  // character or fault at every offset of texts and keys of 1 to 33 bytes.
  const std::pair<const char*, bool> pieces[] = {
      {"\xC3\xA1", true},          {"\xE1\xBA\xBF", true},      {"\xF0\x9F\x83\x8F", true},
      {"\x80", false},              {"\xC3", false},              {"\xED\xA0\x80", false},
      {"\xC0\x80", false},          {"\xF4\x90\x80\x80", false}, {"\xFF", false},
  };
  for (const auto& [piece, valid] : pieces) {
    for (size_t before = 0; before <= 20; ++before) {
      for (size_t after : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{9}}) {
        const std::string text = std::string(before, 'a') + piece + std::string(after, 'b');
        SCOPED_TRACE(::testing::Message() << "before " << before << " after " << after << " "
                                          << ::testing::PrintToString(text));
        const WireError expected = valid ? WireError::None : WireError::BadUtf8;
        KeyValueObject as_text;
        as_text.PutText("t", text);
        KeyValueObject as_key;
        as_key.PutInt(text, 1);
        for (const KeyValueObject* object : {&as_text, &as_key}) {
          std::string encoded;
          EXPECT_EQ(EncodeObject(*object, encoded), expected);
          // The same bytes written by hand reach the decoder's check.
          std::string bytes = Bytes({0x01});
          if (object == &as_text) {
            // The text is at most 20 + 4 + 9 = 33 bytes, so its length fits a single varint byte
            // and can be written directly. Longer pieces or padding past 127 bytes would need a
            // real varint here.
            bytes += Bytes({0x01, 't', 0x04, static_cast<int>(text.size())}) + text;
          } else {
            // The same text now stands in the key position, followed by the int tag and 0x02, the
            // zigzag form of 1.
            bytes += Bytes({static_cast<int>(text.size())}) + text + Bytes({0x01, 0x02});
          }
          KeyValueObject decoded;
          EXPECT_EQ(DecodeObject(bytes, decoded), expected);
          if (valid) {
            EXPECT_EQ(encoded, bytes);  // short copies of every length from 1 to 33 bytes
            EXPECT_EQ(decoded, *object);
          }
        }
      }
    }
  }
}

// The boundary is inclusive: 255 bytes pass and 256 do not. Both lengths take a two-byte varint,
// so the size of the length field cannot be what decides.
TEST(WireDecode, AKeyAtTheLimitRoundTripsAndOnePastIsRefused) {
  Limits limits;
  const std::string at_limit(limits.max_key_bytes, 'k');
  KeyValueObject object;
  object.PutBool(at_limit, true);
  std::string frame;
  ASSERT_EQ(AppendFrame(MessageKind::ExtensionRequest, object, frame, limits), WireError::None);
  FrameReader reader(limits);
  reader.Append(frame);
  Message message;
  ASSERT_TRUE(reader.Next(message)) << WireErrorName(reader.Error());
  EXPECT_EQ(message.body, object);

  // The same payload with the key one byte longer (a varint length of 256 instead of 255).
  std::string payload = frame.substr(4);
  // Confirms what the splice below relies on: kind, key count and a two-byte key length come
  // before the key. If the layout changed, this would fail first instead of the splice producing
  // some other malformed payload.
  ASSERT_EQ(payload.substr(0, 4), Bytes({0x06, 0x01, 0xFF, 0x01}));
  // Replaces those four bytes with a header for 256, adds one letter to the key, and keeps the
  // original tag and value that follow the key.
  std::string past = Bytes({0x06, 0x01, 0x80, 0x02}) + at_limit + "k" + payload.substr(4 + at_limit.size());
  EXPECT_EQ(DecodePayload(past, message), WireError::KeyTooLong);
}

// Only the absence of success is required, since the error depends on the place of the cut: size 0
// gives EmptyFrame, as the malformed table shows, and others end inside a value. The loop stops
// one short of the full payload, which is valid.
TEST(WireDecode, RejectsEveryStrictPrefixOfAValidPayload) {
  std::string frame;
  ASSERT_EQ(AppendFrame(MessageKind::LoginOk, EveryTypeWithEdges(), frame), WireError::None);
  std::string_view payload = std::string_view(frame).substr(kHeaderBytes);
  for (size_t size = 0; size < payload.size(); ++size) {
    Message message;
    ASSERT_NE(DecodePayload(payload.substr(0, size), message), WireError::None) << size;
  }
}

// Counts the outer object as level 1, so 1 gives an empty object and 32 adds 31 children below it.
// Each child is filled after it has been attached, which works because the parent holds the same
// object through the pointer; that reference also keeps it alive once `child` goes out of scope.
KeyValueObject NestedLevels(int levels) {
  KeyValueObject top;
  KeyValueObject* at = &top;
  for (int i = 1; i < levels; ++i) {
    auto child = KeyValueObject::Create();
    at->PutObject("c", child);
    at = child.get();
  }
  return top;
}

// Runs the same limits against the encoder and the decoder, so that neither side accepts what the
// other refuses.
TEST(WireLimits, DepthAndElementLimitsHoldBothWays) {
  struct Case {
    const char* name;
    KeyValueObject object;
    Limits limits;
    WireError error;
  };
  Limits small;
  small.max_container_elements = 4;
  small.max_total_elements = 6;
  // One key plus five elements is 6, just within the total of 6, so only the limit of 4 per
  // container can refuse it.
  KeyValueObject five_ints;
  five_ints.PutIntArray("a", {1, 2, 3, 4, 5});
  // The reverse case: the arrays hold 3 and 2 elements, both under the container limit, and only
  // the sum of 7 breaks the total.
  KeyValueObject seven_total;  // 2 keys + 5 elements
  seven_total.PutIntArray("a", {1, 2, 3});
  seven_total.PutTextArray("b", {"x", "y"});
  KeyValueObject four_ints;
  four_ints.PutIntArray("a", {1, 2, 3, 4});
  KeyValueObject deep_in_array;
  // The outer object is level 1 and the list's element starts at level 2, so its 32 levels reach
  // 33.
  deep_in_array.PutObjectArray("list", {std::make_shared<KeyValueObject>(NestedLevels(32))});

  const Case cases[] = {
      {"32 levels", NestedLevels(32), {}, WireError::None},
      {"33 levels", NestedLevels(33), {}, WireError::TooDeep},
      {"array elements count as a level", deep_in_array, {}, WireError::TooDeep},
      {"4 elements in one array", four_ints, small, WireError::None},
      {"5 elements in one array", five_ints, small, WireError::TooManyElements},
      {"7 in total", seven_total, small, WireError::TooManyElements},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string encoded = "keep";
    EXPECT_EQ(EncodeObject(c.object, encoded, c.limits), c.error);
    if (c.error != WireError::None) {
      EXPECT_EQ(encoded, "keep");  // a failed encode leaves `out` as it was
      // Encode without limits and check that the decoder holds the same line.
      std::string unchecked;
      // Only the depth needs raising. The default element limits are far above the handful used
      // here, so the refused objects can still be encoded and given to the decoder.
      Limits loose;
      loose.max_depth = 1000;
      ASSERT_EQ(EncodeObject(c.object, unchecked, loose), WireError::None);
      KeyValueObject decoded;
      EXPECT_EQ(DecodeObject(unchecked, decoded, c.limits), c.error);
    } else {
      KeyValueObject decoded;
      // Skips the four letters of "keep", which the encoder appended after; there is no frame
      // header in this output.
      EXPECT_EQ(DecodeObject(encoded.substr(4), decoded, c.limits), WireError::None);
      EXPECT_EQ(decoded, c.object);
    }
  }
}

// An encoder that let these through would send a frame that makes the peer close the connection,
// so the fault is reported on the sending side.
TEST(WireLimits, EncoderRefusesWhatTheDecoderWouldReject) {
  KeyValueObject bad_text;
  bad_text.PutText("t", "\xC3");
  KeyValueObject bad_key;
  bad_key.PutInt("\xFF", 1);
  KeyValueObject long_key;
  long_key.PutInt(std::string(256, 'k'), 1);
  // An object that contains itself has no end to its nesting, so the depth limit is what stops the
  // encoder from recursing until the stack runs out.
  auto cycle = KeyValueObject::Create();
  cycle->PutObject("self", cycle);
  KeyValueObject big;
  big.PutText("t", std::string(100, 'x'));
  Limits tiny;
  tiny.max_frame_bytes = 64;

  const std::tuple<const char*, const KeyValueObject*, Limits, WireError> cases[] = {
      {"bad text", &bad_text, {}, WireError::BadUtf8},
      {"bad key", &bad_key, {}, WireError::BadUtf8},
      {"long key", &long_key, {}, WireError::KeyTooLong},
      {"cycle", cycle.get(), {}, WireError::TooDeep},
      {"over the frame limit", &big, tiny, WireError::FrameTooLarge},
  };
  for (const auto& [name, object, limits, error] : cases) {
    SCOPED_TRACE(name);
    std::string out = "keep";
    EXPECT_EQ(AppendFrame(MessageKind::ExtensionRequest, *object, out, limits), error);
    EXPECT_EQ(out, "keep");
  }
  cycle->Remove("self");  // break the cycle so the test does not leak
}

// Keys are written from what the key learnt of its bytes when they were copied in (see
// KeyValueObject::Key): these pin every length class, inline and on the heap, for keys put,
// copied with their object and decoded, ASCII or not.
TEST(WireEncode, KeysOfEveryLengthAndOriginAreWrittenOrRefusedAlike) {
  // Gives the object as put and a copy of it, the copy being made before the original is moved
  // from. The caller adds a decoded one when the key is valid; an invalid key cannot be decoded,
  // so those cases use these two.
  auto made_three_ways = [](const std::string& key) {
    KeyValueObject put;
    put.PutInt(key, -1);
    KeyValueObject copied = put;
    std::vector<KeyValueObject> made;
    made.push_back(std::move(put));
    made.push_back(std::move(copied));
    return made;
  };
  for (size_t size : {0, 1, 3, 4, 7, 8, 15, 16, 17, 18, 19, 20, 21, 32, 33, 127, 128, 200}) {
    for (bool ascii : {true, false}) {
      // The two-byte character does not fit into shorter keys, and size - 2 would wrap around to a
      // huge count.
      if (!ascii && size < 2) continue;
      // "é" is two bytes: the key is valid UTF-8 of exactly `size` bytes either way.
      std::string key = ascii ? std::string(size, 'k') : "\xC3\xA9" + std::string(size - 2, 'k');
      SCOPED_TRACE(testing::Message() << size << (ascii ? " ascii" : " utf-8"));
      // Writes the length varint by hand. For 200 the low seven bits are 72, which with the
      // continuation bit give 0xC8, and the rest is 1, so the bytes are 0xC8 0x01.
      std::string length = size < 0x80 ? Bytes({static_cast<int>(size)})
                                       : Bytes({static_cast<int>(0x80 | (size & 0x7F)),
                                                static_cast<int>(size >> 7)});
      // One key, its length and bytes, the int tag, then 0x01 as the zigzag form of -1.
      const std::string expected = Bytes({0x01}) + length + key + Bytes({0x01, 0x01});
      std::vector<KeyValueObject> made = made_three_ways(key);
      KeyValueObject decoded;
      ASSERT_EQ(DecodeObject(expected, decoded), WireError::None);
      made.push_back(std::move(decoded));
      for (const KeyValueObject& object : made) {
        std::string out;
        ASSERT_EQ(EncodeObject(object, out), WireError::None);
        EXPECT_EQ(out, expected);
      }
    }
  }
  // A bad byte first, last, or a last byte that reads as the mark of a known ASCII key.
  for (size_t size : {1, 4, 19, 20, 21, 40}) {
    for (const char* bad : {"\xFF", "\x80"}) {
      std::string first = bad + std::string(size - 1, 'k');
      std::string last = std::string(size - 1, 'k') + bad;
      // The final 0x01 is valid ASCII, so the fault lies in the first byte alone. An encoder that
      // took the last byte for its own mark would skip the check and write the key. A single byte
      // has no room for both ends, so size 1 falls back to `first`.
      std::string marked = size > 1 ? "\xFF" + std::string(size - 2, 'k') + "\x01" : first;
      for (const std::string& key : {first, last, marked}) {
        SCOPED_TRACE(testing::Message() << size << " " << testing::PrintToString(key));
        for (const KeyValueObject& object : made_three_ways(key)) {
          std::string out = "keep";
          EXPECT_EQ(EncodeObject(object, out), WireError::BadUtf8);
          EXPECT_EQ(out, "keep");
        }
      }
    }
  }
}

// Frames are written into a buffer of the encoder's own and appended to what the string
// holds; these cross its first size and the size it keeps, with strings of small and large
// capacity, and an error after it grew.
TEST(WireEncode, FramesOfAnySizeAppendToWhatTheStringHolds) {
  // The padding cycles through 0 to 23, which makes keys of 4 to 30 bytes and mixes short and long
  // ones within the same object.
  auto with_keys = [](int keys) {
    KeyValueObject object;
    for (int k = 0; k < keys; ++k) {
      // Sizes around the inline twenty bytes, some values texts, some numbers.
      std::string key = "key" + std::to_string(k) + std::string(k % 24, 'x');
      if (k % 3 == 0) {
        object.PutText(key, "Trần Thị Bảo Ngọc " + std::to_string(k));
      } else {
        object.PutLong(key, int64_t{k} << (k % 60));
      }
    }
    return object;
  };
  const KeyValueObject small = with_keys(2), over_first = with_keys(60);
  const KeyValueObject over_kept = with_keys(4000);
  // The fault is in the last of 4001 entries, so it is found only after thousands of good ones
  // have been written.
  KeyValueObject bad_at_the_end = with_keys(4000);
  bad_at_the_end.PutText("last", "\xC3");

  std::string large_capacity = "prefix";
  large_capacity.reserve(1 << 20);
  const std::string strings[] = {"", "prefix", large_capacity};
  // Small frames follow large ones and one follows the failure, so bytes or sizes left over from
  // an earlier encoding would show up in a later result.
  const KeyValueObject* order[] = {&small, &over_kept, &small, &over_first, &bad_at_the_end,
                                   &small, &over_kept, &over_first};
  for (const std::string& start : strings) {
    for (const KeyValueObject* object : order) {
      SCOPED_TRACE(testing::Message() << start.size() << "+" << object->Size() << " keys");
      std::string out = start;
      WireError error = AppendFrame(MessageKind::ObjectMessage, *object, out);
      if (object == &bad_at_the_end) {
        EXPECT_EQ(error, WireError::BadUtf8);
        EXPECT_EQ(out, start);
        continue;
      }
      ASSERT_EQ(error, WireError::None);
      ASSERT_EQ(out.compare(0, start.size(), start), 0);
      std::string body;
      ASSERT_EQ(EncodeObject(*object, body), WireError::None);
      // The extra one is the kind byte between the header and the body.
      EXPECT_EQ(out.size(), start.size() + kHeaderBytes + 1 + body.size());
      EXPECT_EQ(out.substr(start.size() + kHeaderBytes + 1), body);
      Message message;
      ASSERT_EQ(DecodePayload(std::string_view(out).substr(start.size() + kHeaderBytes), message),
                WireError::None);
      EXPECT_EQ(message.body, *object);
    }
  }
}

// The expected result comes from building the body and calling AppendFrame, not from a fixed list,
// so the shortcut must agree with the long way in which error it reports as well as in its bytes.
TEST(WireCommandFrame, SameBytesAndErrorsAsTheBuiltBody) {
  KeyValueObject deep;
  deep.PutObject("a", KeyValueObject());
  Limits shallow;
  shallow.max_depth = 2;  // the body is 1, params 2, its object 3
  Limits short_keys;
  short_keys.max_key_bytes = 5;  // "cmd" fits, "params" does not
  Limits few;
  // The body's own two entries already count towards the total, leaving room for one value inside
  // params.
  few.max_total_elements = 3;
  struct Case {
    std::string command;
    KeyValueObject params;
    Limits limits;
  };
  const Case cases[] = {
      {"JoinTable", EveryTypeWithEdges(), {}},
      {"", KeyValueObject(), {}},
      {"Bad\xC0\xAF", KeyValueObject(), {}},
      {"Deep", deep, shallow},
      {"Keys", KeyValueObject(), short_keys},
      {"Bad\xC0\xAF", KeyValueObject(), short_keys},  // the text is refused first
      {"Many", EveryTypeWithEdges(), few},
  };
  for (const Case& c : cases) {
    KeyValueObject body;
    body.PutText("cmd", c.command);
    body.PutObject("params", c.params);
    // Both strings start alike, so the single comparison below covers the appended bytes on
    // success and the untouched string on failure.
    std::string built = "kept", direct = "kept";
    WireError expected = AppendFrame(MessageKind::ExtensionRequest, body, built, c.limits);
    EXPECT_EQ(AppendCommandFrame(MessageKind::ExtensionRequest, c.command, c.params, direct,
                                 c.limits),
              expected)
        << c.command;
    EXPECT_EQ(direct, built) << c.command;
  }
}

TEST(WireFrameReader, BadHeadersFailAtOnceAndStaySticky) {
  struct Case {
    const char* name;
    std::string bytes;
    WireError error;
  };
  Limits limits;
  // The first case announces 0x03E9, which is 1001 bytes, one more than allowed here.
  limits.max_frame_bytes = 1000;
  const Case cases[] = {
      {"length over the limit", Bytes({0x00, 0x00, 0x03, 0xE9}), WireError::FrameTooLarge},
      {"huge length", Bytes({0xFF, 0xFF, 0xFF, 0xFF}), WireError::FrameTooLarge},
      {"zero length", Bytes({0x00, 0x00, 0x00, 0x00}), WireError::EmptyFrame},
      {"bad payload", Bytes({0x00, 0x00, 0x00, 0x02, 0x06, 0x07}), WireError::Truncated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameReader reader(limits);
    reader.Append(c.bytes);  // only the header for the size cases: no body is awaited
    Message message;
    EXPECT_FALSE(reader.Next(message));
    EXPECT_EQ(reader.Error(), c.error);

    // Good bytes after a bad frame do not revive the stream.
    std::string good;
    ASSERT_EQ(AppendFrame(MessageKind::Pong, KeyValueObject(), good), WireError::None);
    // The reader cannot know where the next frame would start after a bad one, so the first error
    // has to stay, even though these bytes alone would decode.
    reader.Append(good);
    EXPECT_FALSE(reader.Next(message));
    EXPECT_EQ(reader.Error(), c.error);
  }
}

// A destructor that runs late in a thread's exit, after the thread's encoding buffer and
// storage pool are gone, still encodes and decodes (with storage of its own).
struct EncodesWhenDestroyed {
  // Where the encoded bytes go. It must be set before the thread ends, because the destructor
  // writes through it without a check.
  std::string* frame = nullptr;
  // Reports by writing or not writing the frame: any failure leaves the target string empty, and
  // the comparison in the test then fails. The array of two objects makes the decoder need storage
  // for several objects, not just for one text.
  ~EncodesWhenDestroyed() {
    KeyValueObject o;
    o.PutText("reason", "thread exit");
    o.PutObjectArray("players", {KeyValueObject::Create(), KeyValueObject::Create()});
    std::string bytes;
    if (AppendFrame(MessageKind::Goodbye, o, bytes) != WireError::None) return;
    Message decoded;
    if (DecodePayload(std::string_view(bytes).substr(kHeaderBytes), decoded) != WireError::None) {
      return;
    }
    if (decoded.body == o) *frame = bytes;
  }
};

TEST(WireEncode, FramesAreMadeAndReadEvenAsTheThreadEnds) {
  std::string frame;
  std::thread([&frame] {
    // Thread-local objects are destroyed in the reverse order of their construction. This one is
    // constructed before the first encoding on the thread, so anything per-thread that the encoder
    // creates below is destroyed ahead of it. Moving this line after AppendFrame would lose that
    // order and the test would no longer cover the late case.
    thread_local EncodesWhenDestroyed late;  // made first, so destroyed last
    late.frame = &frame;
    KeyValueObject warm;
    warm.PutInt("a", 1);
    std::string bytes;
    // Encodes once so that the thread's encoding buffer exists and has been torn down by the time
    // `late` runs; without it the destructor would be the first use on the thread.
    ASSERT_EQ(AppendFrame(MessageKind::Ping, warm, bytes), WireError::None);
  }).join();
  KeyValueObject o;
  o.PutText("reason", "thread exit");
  o.PutObjectArray("players", {KeyValueObject::Create(), KeyValueObject::Create()});
  std::string expected;
  // Made on a thread that is still running normally, so the bytes written during thread exit must
  // be identical to ordinary ones. Reading `frame` is in order here because join returns only
  // after the thread's own destructors have finished.
  ASSERT_EQ(AppendFrame(MessageKind::Goodbye, o, expected), WireError::None);
  EXPECT_EQ(frame, expected);
}

}  // namespace
}  // namespace velmora::wire
