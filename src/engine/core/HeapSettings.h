#pragma once

namespace mageborn::engine {

// How the process's heap treats big blocks (pictures, decoded sounds, pixel buffers).
class HeapSettings {
 public:
  // Gives every block of a quarter megabyte or more its own mapping, handed back when it is
  // freed. Left to itself the C library raises that bar as big blocks come and go, and from
  // then on they are carved from the heap, which a map change leaves in pieces it never
  // returns: the field's resident size then climbs with every round of maps.
  static void ReturnLargeBlocks();
};

}  // namespace mageborn::engine
