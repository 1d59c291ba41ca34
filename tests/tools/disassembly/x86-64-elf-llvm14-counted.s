0000000000004a90 <search_primes()>:
    4a90:      	pushq	%rbp
    4a91:      	pushq	%r15
    4a93:      	pushq	%r14
    4a95:      	pushq	%r13
    4a97:      	pushq	%r12
    4a99:      	pushq	%rbx
    4a9a:      	pushq	%rax
    4a9b:      	movl	$6542, %esi             # imm = 0x198E
    4aa0:      	movl	$65523, %r13d           # imm = 0xFFF3
    4aa6:      	movabsq	$4611686018427387904, %r10 # imm = 0x4000000000000000
    4ab0:      	leaq	1781609(%rip), %r14     # 0x1b7a20 <base_primes>
    4ab7:      	movabsq	$6723469279985657373, %r8 # imm = 0x5D4E8FB00BCBE61D
    4ac1:      	movabsq	$2951479051793504, %r12 # imm = 0xA7C5AC471B460
    4acb:      	movabsq	$184467440737094, %r11  # imm = 0xA7C5AC471B46
    4ad5:      	movl	$4293001439, %r15d      # imm = 0xFFE200DF
    4adb:      	jmp	0x4b0b <search_primes()+0x7b>
    4add:      	nopl	(%rax)
    4ae0:      	addq	$1, %rsi
    4ae4:      	movq	%rsi, %rax
    4ae7:      	imulq	%r8, %rax
    4aeb:      	addq	%r12, %rax
    4aee:      	rorq	$5, %rax
    4af2:      	cmpq	%r11, %rax
    4af5:      	jbe	0x4bb0 <search_primes()+0x120>
    4afb:      	leaq	2(%r13), %rax
    4aff:      	cmpq	%r15, %r13
    4b02:      	movq	%rax, %r13
    4b05:      	jae	0x4bed <search_primes()+0x15d>
    4b0b:      	movl	$32, %eax
    4b10:      	movq	%r13, %rbp
    4b13:      	movq	%r10, %rdx
    4b16:      	xorl	%ecx, %ecx
    4b18:      	nopl	(%rax,%rax)
    4b20:      	leaq	(%rcx,%rdx), %rdi
    4b24:      	movq	%rbp, %rbx
    4b27:      	subq	%rdi, %rbx
    4b2a:      	jge	0x4b3a <search_primes()+0xaa>
    4b2c:      	sarq	%rcx
    4b2f:      	shrq	$2, %rdx
    4b33:      	addl	$-1, %eax
    4b36:      	jne	0x4b20 <search_primes()+0x90>
    4b38:      	jmp	0x4b50 <search_primes()+0xc0>
    4b3a:      	addq	%rdx, %rdi
    4b3d:      	movq	%rdi, %rcx
    4b40:      	movq	%rbx, %rbp
    4b43:      	sarq	%rcx
    4b46:      	shrq	$2, %rdx
    4b4a:      	addl	$-1, %eax
    4b4d:      	jne	0x4b20 <search_primes()+0x90>
    4b4f:      	nop
    4b50:      	xorl	%eax, %eax
    4b52:      	cmpq	%rcx, %rbp
    4b55:      	setg	%al
    4b58:      	addl	%eax, %ecx
    4b5a:      	movl	4(%r14), %eax
    4b5e:      	cmpl	%ecx, %eax
    4b60:      	ja	0x4ae0 <search_primes()+0x50>
    4b66:      	movl	$8, %ebx
    4b6b:      	nopl	(%rax,%rax)
    4b70:      	movl	%eax, %edi
    4b72:      	movq	%r13, %rax
    4b75:      	xorl	%edx, %edx
    4b77:      	divq	%rdi
    4b7a:      	testq	%rdx, %rdx
    4b7d:      	je	0x4afb <search_primes()+0x6b>
    4b83:      	cmpq	$26168, %rbx            # imm = 0x6638
    4b8a:      	je	0x4ae0 <search_primes()+0x50>
    4b90:      	movl	(%r14,%rbx), %eax
    4b94:      	addq	$4, %rbx
    4b98:      	cmpl	%ecx, %eax
    4b9a:      	jbe	0x4b70 <search_primes()+0xe0>
    4b9c:      	jmp	0x4ae0 <search_primes()+0x50>
    4ba1:      	nopw	%cs:(%rax,%rax)
    4bab:      	nopl	(%rax,%rax)
    4bb0:      	leaq	164985(%rip), %rdi      # 0x2d030 <template parameter object for SearchLimits{100000l, 1000000l, 15l, 4293001441l}>
    4bb7:      	movq	%r13, %rdx
    4bba:      	movq	%r8, %rbx
    4bbd:      	movq	%r10, %r15
    4bc0:      	movq	%rsi, (%rsp)
    4bc4:      	movq	%r14, %rbp
    4bc7:      	movq	%r11, %r14
    4bca:      	callq	0xb480 <checkpoint_ends_run(SearchLimits const&, long, long)>
    4bcf:      	movq	%r14, %r11
    4bd2:      	movq	%rbp, %r14
    4bd5:      	movq	(%rsp), %rsi
    4bd9:      	movq	%r15, %r10
    4bdc:      	movl	$4293001439, %r15d      # imm = 0xFFE200DF
    4be2:      	movq	%rbx, %r8
    4be5:      	testb	%al, %al
    4be7:      	je	0x4afb <search_primes()+0x6b>
    4bed:      	addq	$8, %rsp
    4bf1:      	popq	%rbx
    4bf2:      	popq	%r12
    4bf4:      	popq	%r13
    4bf6:      	popq	%r14
    4bf8:      	popq	%r15
    4bfa:      	popq	%rbp
    4bfb:      	retq
    4bfc:      	nopl	(%rax)

0000000000004c00 <search_primes_for_worker(WorkerProgress&)>:
    4c00:      	pushq	%rbp
    4c01:      	pushq	%r15
    4c03:      	pushq	%r14
    4c05:      	pushq	%r13
    4c07:      	pushq	%r12
    4c09:      	pushq	%rbx
    4c0a:      	pushq	%rax
    4c0b:      	movq	%rdi, (%rsp)
    4c0f:      	movl	$6542, %ebp             # imm = 0x198E
    4c14:      	movl	$65523, %r12d           # imm = 0xFFF3
    4c1a:      	movabsq	$4611686018427387904, %r10 # imm = 0x4000000000000000
    4c24:      	leaq	1781237(%rip), %r14     # 0x1b7a20 <base_primes>
    4c2b:      	movabsq	$6723469279985657373, %r8 # imm = 0x5D4E8FB00BCBE61D
    4c35:      	movabsq	$2951479051793504, %r13 # imm = 0xA7C5AC471B460
    4c3f:      	movabsq	$184467440737094, %r11  # imm = 0xA7C5AC471B46
    4c49:      	movl	$4293001439, %r15d      # imm = 0xFFE200DF
    4c4f:      	jmp	0x4c8c <search_primes_for_worker(WorkerProgress&)+0x8c>
    4c51:      	nopw	%cs:(%rax,%rax)
    4c5b:      	nopl	(%rax,%rax)
    4c60:      	addq	$1, %rbp
    4c64:      	movq	%rbp, %rax
    4c67:      	imulq	%r8, %rax
    4c6b:      	addq	%r13, %rax
    4c6e:      	rorq	$5, %rax
    4c72:      	cmpq	%r11, %rax
    4c75:      	jbe	0x4d30 <search_primes_for_worker(WorkerProgress&)+0x130>
    4c7b:      	leaq	2(%r12), %rax
    4c80:      	cmpq	%r15, %r12
    4c83:      	movq	%rax, %r12
    4c86:      	jae	0x4d6d <search_primes_for_worker(WorkerProgress&)+0x16d>
    4c8c:      	movl	$32, %eax
    4c91:      	movq	%r12, %rbx
    4c94:      	movq	%r10, %rdx
    4c97:      	xorl	%ecx, %ecx
    4c99:      	nopl	(%rax)
    4ca0:      	leaq	(%rcx,%rdx), %rdi
    4ca4:      	movq	%rbx, %rsi
    4ca7:      	subq	%rdi, %rsi
    4caa:      	jge	0x4cba <search_primes_for_worker(WorkerProgress&)+0xba>
    4cac:      	sarq	%rcx
    4caf:      	shrq	$2, %rdx
    4cb3:      	addl	$-1, %eax
    4cb6:      	jne	0x4ca0 <search_primes_for_worker(WorkerProgress&)+0xa0>
    4cb8:      	jmp	0x4cd0 <search_primes_for_worker(WorkerProgress&)+0xd0>
    4cba:      	addq	%rdx, %rdi
    4cbd:      	movq	%rdi, %rcx
    4cc0:      	movq	%rsi, %rbx
    4cc3:      	sarq	%rcx
    4cc6:      	shrq	$2, %rdx
    4cca:      	addl	$-1, %eax
    4ccd:      	jne	0x4ca0 <search_primes_for_worker(WorkerProgress&)+0xa0>
    4ccf:      	nop
    4cd0:      	xorl	%eax, %eax
    4cd2:      	cmpq	%rcx, %rbx
    4cd5:      	setg	%al
    4cd8:      	addl	%eax, %ecx
    4cda:      	movl	4(%r14), %eax
    4cde:      	cmpl	%ecx, %eax
    4ce0:      	ja	0x4c60 <search_primes_for_worker(WorkerProgress&)+0x60>
    4ce6:      	movl	$8, %esi
    4ceb:      	nopl	(%rax,%rax)
    4cf0:      	movl	%eax, %edi
    4cf2:      	movq	%r12, %rax
    4cf5:      	xorl	%edx, %edx
    4cf7:      	divq	%rdi
    4cfa:      	testq	%rdx, %rdx
    4cfd:      	je	0x4c7b <search_primes_for_worker(WorkerProgress&)+0x7b>
    4d03:      	cmpq	$26168, %rsi            # imm = 0x6638
    4d0a:      	je	0x4c60 <search_primes_for_worker(WorkerProgress&)+0x60>
    4d10:      	movl	(%r14,%rsi), %eax
    4d14:      	addq	$4, %rsi
    4d18:      	cmpl	%ecx, %eax
    4d1a:      	jbe	0x4cf0 <search_primes_for_worker(WorkerProgress&)+0xf0>
    4d1c:      	jmp	0x4c60 <search_primes_for_worker(WorkerProgress&)+0x60>
    4d21:      	nopw	%cs:(%rax,%rax)
    4d2b:      	nopl	(%rax,%rax)
    4d30:      	movq	(%rsp), %rdi
    4d34:      	leaq	164597(%rip), %rsi      # 0x2d030 <template parameter object for SearchLimits{100000l, 1000000l, 15l, 4293001441l}>
    4d3b:      	movq	%rbp, %rdx
    4d3e:      	movq	%r12, %rcx
    4d41:      	movq	%r8, %rbx
    4d44:      	movq	%r10, %r14
    4d47:      	movq	%r11, %r15
    4d4a:      	callq	0xcf00 <worker_checkpoint_ends(WorkerProgress&, SearchLimits const&, long, long)>
    4d4f:      	movq	%r15, %r11
    4d52:      	movl	$4293001439, %r15d      # imm = 0xFFE200DF
    4d58:      	movq	%r14, %r10
    4d5b:      	leaq	1780926(%rip), %r14     # 0x1b7a20 <base_primes>
    4d62:      	movq	%rbx, %r8
    4d65:      	testb	%al, %al
    4d67:      	je	0x4c7b <search_primes_for_worker(WorkerProgress&)+0x7b>
    4d6d:      	addq	$8, %rsp
    4d71:      	popq	%rbx
    4d72:      	popq	%r12
    4d74:      	popq	%r13
    4d76:      	popq	%r14
    4d78:      	popq	%r15
    4d7a:      	popq	%rbp
    4d7b:      	retq
    4d7c:      	nopl	(%rax)

