#pragma once
// The physics module: rigid bodies, box/sphere/capsule colliders (solid or trigger), hinge and fixed joints,
// contact and trigger notifications, the sphere overlap query, all on Bullet 3 behind these headers.
// Game code includes this one header; Bullet itself never appears in it.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Pose.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringDrive.h"
